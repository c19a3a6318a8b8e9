// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/dialogs/GeneralPageTable.h"
#include "tests/gui/DriverSession.h"

#include <QColor>
#include <QImage>
#include <QJsonArray>
#include <QRect>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Compares a picture of the general page, pixel by pixel, with the bitmap its background is tiled
// from. The fixture starts the program on its own drive, has the driver save the page as an image
// there, loads it and keeps one state answer for the label rectangles. One test confirms that
// spots outside the controls match the tiling; the other builds on that and counts, inside each
// label, the pixels that still show the bitmap and those that are pure white.
const QString PageBitmap = QStringLiteral(ARTWORK_DIR "/bitmap-366.bmp");

// Each colour channel may differ by up to 6: 100 and 106 match, 100 and 107 do not. Alpha is not
// compared.
bool Near(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) <= 6 && std::abs(qGreen(a) - qGreen(b)) <= 6 &&
           std::abs(qBlue(a) - qBlue(b)) <= 6;
}

// The array holds x, y, width and height. For an absent control every value reads as 0, which
// gives an empty rectangle that the caller has to reject.
QRect RectOf(const QJsonObject& state, int page, int id) {
    const QJsonArray r = Control(state, page, id)["rect"].toArray();
    return {r[0].toInt(), r[1].toInt(), r[2].toInt(), r[3].toInt()};
}

// The page bitmap tiled from the page's top-left corner, as the page paints its background.
QRgb TiledBackground(const QImage& bitmap, QPoint at) {
    // The remainder wraps a page position into one tile: with a bitmap 100 wide, x = 203 reads
    // column 3. Positions must not be negative.
    return bitmap.pixel(at.x() % bitmap.width(), at.y() % bitmap.height());
}

class GuiLabelPixels : public testing::Test {
protected:
    void SetUp() override {
        // A failed ASSERT in SetUp keeps the test body from running, so no test reads pixels from
        // an image that did not load.
        ASSERT_TRUE(bitmap.load(PageBitmap));
        const std::string file = (drive.Root() / "general.png").string();
        ASSERT_EQ(program.Send("grab GeneralPage " + file), "ok");
        ASSERT_TRUE(page.load(QString::fromStdString(file)));
        state = program.State();
    }

    // How many pixels of the rectangle show the page bitmap, and how many show white letters.
    std::pair<int, int> BackgroundAndLetterPixels(const QRect& area) const {
        int background = 0;
        int letters = 0;
        // QRect's bottom and right are the last row and column inside it, hence <=: top 10 with
        // height 4 covers rows 10 to 13.
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QRgb pixel = page.pixel(x, y);
                background += Near(pixel, TiledBackground(bitmap, {x, y}));
                // Only exact white counts, so the blended edges of smoothed letters are left out.
                letters += pixel == qRgb(255, 255, 255);
            }
        return {background, letters};
    }

    // Members are built in this order and the session needs the drive, so the drive must stay
    // first.
    GuiDrive drive{"typical.ActionConfig"};
    DriverSession program{drive};
    QImage bitmap;
    QImage page;
    QJsonObject state;
};

TEST_F(GuiLabelPixels, PageOutsideTheControlsIsTheBitmapTiledFromItsCorner) {
    // Makes sure the second point below lies on the page and in the second tile, where it reads
    // column 3 of the bitmap.
    ASSERT_GT(page.width(), bitmap.width());
    for (const QPoint at :
         {QPoint(2, 2), QPoint(bitmap.width() + 3, 5), QPoint(page.width() - 3, page.height() - 3)})
        EXPECT_TRUE(Near(page.pixel(at), TiledBackground(bitmap, at))) << at.x() << "," << at.y();
}

TEST_F(GuiLabelPixels, WhiteLabelsShowThePageBitmapAroundTheirLetters) {
    for (const int label :
         {dialogs::GeneralPage::TvTypeLabel, dialogs::GeneralPage::PowerOffLabel,
          dialogs::GeneralPage::RotationLabel, dialogs::GeneralPage::DateTimeLabel}) {
        const QRect area = RectOf(state, dialogs::GeneralPage::Number, label);
        ASSERT_FALSE(area.isEmpty()) << label;
        EXPECT_EQ(Control(state, dialogs::GeneralPage::Number, label)["color"].toString(),
                  "#ffffff")
            << label;
        const auto [background, letters] = BackgroundAndLetterPixels(area);
        // More than half must be background: a 100 by 20 label needs over 1000 such pixels. A
        // label filled with a plain colour of its own would fail here.
        EXPECT_GT(background, area.width() * area.height() / 2) << label;
        // Without this, a label that draws no text at all would pass the background check.
        EXPECT_GT(letters, 10) << label;
    }
}

} // namespace
