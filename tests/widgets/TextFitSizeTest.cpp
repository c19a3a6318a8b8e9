// SPDX-License-Identifier: GPL-3.0-or-later
// A text that does not fit its room takes the largest size at which it does, judged without
// trying the sizes one by one; the judging must agree with what a layout at each size says.

#include "platform/desktop/Fonts.h"
#include "widgets/TextFit.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

namespace {

// The padding and flags of a label, with and without wrapping.
const TextBox oneLine{Qt::AlignLeft | Qt::AlignVCenter, QSize(2, 0)};
const TextBox wrapping{Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, QSize(2, 0)};

QFont AtPixels(QFont font, int pixels) {
    font.setPixelSize(pixels);
    return font;
}

// The largest size from the font's own down to the readable floor at which the text fits
// `size`, found by laying it out at every size; 0 when none does.
int LargestFittingSize(const QString& text, const QFont& font, const TextBox& box,
                       const QSize& size) {
    for (int pixels = font.pixelSize(); pixels >= readableFloorPixels; --pixels)
        if (TextFits(text, AtPixels(font, pixels), box, size))
            return pixels;
    return 0;
}

struct FitCase {
    std::string name;
    QString text;
    int pixels;
    TextBox box;
    QSize room;
    bool shrinks; // whether the case is one of a text too large for its room
};

class TextFitSize : public testing::TestWithParam<FitCase> {};

TEST_P(TextFitSize, TakesTheLargestSizeThatFits) {
    const FitCase& c = GetParam();
    // A parent no larger than the control leaves it no room to grow into.
    QWidget parent;
    parent.resize(c.room);
    QWidget control(&parent);
    const QRect place(QPoint(0, 0), c.room);
    const QFont font = AtPixels(platform::HeavyLabelFont(20), c.pixels);

    const FittedText fitted = FitTextToRoom(control, place, c.text, font, c.box);

    const int expected = LargestFittingSize(c.text, font, c.box, c.room);
    ASSERT_GT(expected, 0) << "the case must fit at some size";
    ASSERT_EQ(expected < c.pixels, c.shrinks) << "the case must be what it says";
    EXPECT_TRUE(fitted.whole);
    EXPECT_EQ(fitted.place, place);
    EXPECT_EQ(QFontInfo(fitted.font).pixelSize(), expected);
    EXPECT_EQ(fitted.font.weight(), font.weight());
    EXPECT_EQ(fitted.font.family(), font.family());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TextFitSize,
    testing::Values(
        FitCase{"FitsAtItsOwnSize", "On", 17, oneLine, {60, 22}, false},
        // One pixel of line height too few: the line's leading must count.
        FitCase{"HeadingTooTallForItsBox", "Auto Rotation", 17, oneLine, {179, 18}, true},
        FitCase{"HeadingTooWide", "Auto Power Off", 17, oneLine, {90, 22}, true},
        FitCase{"FarTooWide", "Date and time of the camera", 17, oneLine, {150, 22}, true},
        FitCase{"WrapsIntoTwoLines", "Format the memory card", 17, wrapping, {100, 36}, true},
        FitCase{"WrapsIntoThreeLines",
                "Reset every setting of the camera",
                16,
                wrapping,
                {80, 40},
                true}),
    [](const auto& info) { return info.param.name; });

TEST(TextFitEdges, NothingFitsEndsAtTheReadableFloor) {
    QWidget parent;
    parent.resize(20, 8);
    QWidget control(&parent);
    const QRect place(0, 0, 20, 8);
    const FittedText fitted = FitTextToRoom(control, place, "Firmware Check",
                                            AtPixels(platform::HeavyLabelFont(20), 17), oneLine);
    EXPECT_FALSE(fitted.whole);
    EXPECT_EQ(QFontInfo(fitted.font).pixelSize(), readableFloorPixels);
}

// A box as tall as the font's line spacing holds one line; one pixel less does not.
TEST(TextFitEdges, OneLineNeedsItsLineSpacing) {
    const QFont font = AtPixels(platform::HeavyLabelFont(20), 17);
    const int spacing = QFontMetrics(font).lineSpacing();
    EXPECT_TRUE(TextFits("Auto", font, oneLine, QSize(200, spacing)));
    EXPECT_FALSE(TextFits("Auto", font, oneLine, QSize(200, spacing - 1)));
}

} // namespace
