// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/StaticControl.h"
#include "resources/dialogs/PhotoPageTable.h"
#include "tests/widgets/WidgetTestSupport.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

using namespace widgettest;

namespace {

// A 7 x 5 tile whose every pixel has its own colour, so a pixel tells where the tiling began.
QImage DistinctTile() {
    QImage tile(7, 5, QImage::Format_RGB32);
    // The column sets red from 30 to 210 and the row sets green from 30 to 190, so no two of the
    // 35 pixels are alike.
    for (int y = 0; y < tile.height(); ++y)
        for (int x = 0; x < tile.width(); ++x)
            tile.setPixel(x, y, qRgb(30 + x * 30, 30 + y * 40, 77));
    return tile;
}

// Puts one label on an open navy window and gives it a tiled brush and white text. The tests grab
// the whole window, so that they also see what lies behind the label.
class StaticLabel : public testing::Test {
protected:
    void SetUp() override {
        host.background = QBrush(QColor(0, 0, 128));
        ControlColors colors;
        colors.brush = QBrush(tile);
        colors.textColor = QColor(255, 255, 255);
        colors.transparentText = true;
        // Must be set before AddControl, which hands this look to the label at that moment.
        host.labelLook = colors;
        host.Open();
        label = new StaticControl(&host);
        host.AddControl(label, dialogs::PhotoPage::ResolutionLabel);
        label->setGeometry(labelPlace);
        // A child added to a window that is already visible stays hidden until it is shown itself.
        label->show();
    }

    QImage HostPixels() { return Grab(host); }

    const QImage tile = DistinctTile();
    // The corner is deliberately no multiple of the 7 x 5 tile: tiling from the window's corner
    // would put tile pixel (13 % 7, 22 % 5) = (6, 2) there instead of (0, 0).
    const QRect labelPlace{13, 22, 90, 30};
    HostDialog host;
    StaticControl* label = nullptr;
};

TEST_F(StaticLabel, FillsWithTheBrushTiledFromItsOwnCorner) {
    const QImage pixels = HostPixels();
    // The last point lies far into the label, where the tile has repeated: (85, 27) must show tile
    // pixel (1, 2).
    for (const QPoint at : {QPoint(0, 0), QPoint(3, 4), QPoint(85, 27)})
        EXPECT_EQ(pixels.pixel(labelPlace.topLeft() + at), tile.pixel(at.x() % 7, at.y() % 5))
            << at.x() << "," << at.y();
}

TEST_F(StaticLabel, SimpleStyleLeavesTheWindowBackgroundBehind) {
    label->MakeSimple();
    const QImage pixels = HostPixels();
    for (const QPoint at : {QPoint(0, 0), QPoint(3, 4), QPoint(85, 27)})
        EXPECT_EQ(QColor(pixels.pixel(labelPlace.topLeft() + at)), QColor(0, 0, 128))
            << at.x() << "," << at.y();
}

TEST_F(StaticLabel, TextIsDrawnInTheColourTheWindowChose) {
    label->SetText("Photo Mode");
    // With the brush out of the way the text stands on plain navy, so a nearly white pixel can
    // come only from the letters.
    label->MakeSimple();
    const QImage pixels = HostPixels().copy(labelPlace);
    EXPECT_LE(ClosestDistance(pixels, QColor(255, 255, 255)), 10);
    EXPECT_EQ(label->TextColor(), QColor(255, 255, 255));
}

struct WrapCase {
    const char* name;
    bool simple;
    bool wraps;
};

// The simple style only leaves the background alone: a heading too long for one line wraps as
// well, rather than losing its end.
const WrapCase wrapCases[] = {
    {"PlainWrapsAtWords", false, true},
    {"SimpleWrapsAtWordsToo", true, true},
};

class StaticLabelWrap : public StaticLabel, public testing::WithParamInterface<WrapCase> {};

TEST_P(StaticLabelWrap, LongTextInANarrowLabel) {
    const WrapCase& c = GetParam();
    ControlColors colors;
    colors.brush = QBrush(QColor(255, 255, 255));
    colors.textColor = QColor(0, 0, 0);
    // Replaces the look given in SetUp. Label and window are both white now, so dark pixels are
    // text in either style.
    label->SetLook(colors);
    host.background = QBrush(QColor(255, 255, 255));
    label->setGeometry(13, 22, 50, 60);
    label->SetText("Auto Power Off");
    if (c.simple)
        label->MakeSimple();

    const QRect ink = InkBox(HostPixels().copy(13, 22, 50, 60), IsDark);
    ASSERT_FALSE(ink.isEmpty());
    const int lineSpacing = QFontMetrics(label->font()).lineSpacing();
    // One line of ink is no taller than the line spacing, so a greater height shows that the text
    // has wrapped.
    EXPECT_EQ(ink.height() > lineSpacing, c.wraps) << ink.height() << " vs " << lineSpacing;
}

INSTANTIATE_TEST_SUITE_P(Styles, StaticLabelWrap, testing::ValuesIn(wrapCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StaticLabel, BitmapIsShownAtItsSizeUntilTheSimpleStyleDropsIt) {
    QPixmap bitmap(31, 26);
    bitmap.fill(QColor(200, 0, 0));
    label->SetBitmap(bitmap);
    // The label takes the bitmap's size and gives up the 90 x 30 it was placed with.
    EXPECT_EQ(label->size(), QSize(31, 26));
    EXPECT_EQ(QColor(HostPixels().pixel(labelPlace.topLeft() + QPoint(5, 5))), QColor(200, 0, 0));

    label->MakeSimple();
    // The sampled point still lies where the bitmap was, so navy there shows that neither bitmap
    // nor brush is painted any more.
    EXPECT_EQ(QColor(HostPixels().pixel(labelPlace.topLeft() + QPoint(5, 5))), QColor(0, 0, 128));
}

struct ShownTextCase {
    const char* name;
    const char* templateText;
    const char* shown;
};

// A doubled ampersand shows as one, and a single one before a letter is dropped as a shortcut
// mark. Before a blank or at the end it stays. In A&&&B the first two give one ampersand and the
// third marks the B, which leaves A&B.
const ShownTextCase shownTexts[] = {
    {"DoubledAmpersand", "Date && Time", "Date & Time"},
    {"AmpersandBeforeBlank", "Date & Time", "Date & Time"},
    {"ShortcutMark", "&Photo", "Photo"},
    {"DoubledThenShortcut", "A&&&B", "A&B"},
    {"TrailingAmpersand", "Reset&", "Reset&"},
    {"Empty", "", ""},
};

class StaticText : public testing::TestWithParam<ShownTextCase> {};

TEST_P(StaticText, AmpersandsAsAStaticShowsThem) {
    EXPECT_EQ(DisplayedStaticText(GetParam().templateText), QString::fromUtf8(GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P(Texts, StaticText, testing::ValuesIn(shownTexts),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
