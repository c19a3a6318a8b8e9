// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Resources.h"

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The GIF and ICO readers are plug-ins, which need an application object.
class GuiEnvironment : public testing::Environment {
public:
    // Google Test calls this before the first test, so the application is there for every image
    // read.
    void SetUp() override { app = std::make_unique<QGuiApplication>(argc, argv); }
    void TearDown() override { app.reset(); }

private:
    // QGuiApplication keeps a reference to argc and uses argv as long as it lives, so both are
    // members and not locals of SetUp. They stand before app, so they are also destroyed after it.
    int argc = 1;
    // 13 characters and the closing null.
    char name[14] = "test-resource";
    char* argv[2] = {name, nullptr};
    std::unique_ptr<QGuiApplication> app;
};

// The initialiser runs before main, so the environment is registered before the tests start.
// Google Test takes ownership of it: deleting it here would free it twice.
const testing::Environment* const guiEnvironment =
    testing::AddGlobalTestEnvironment(new GuiEnvironment);

// A resource that cannot be loaded gives an empty array, so callers see a size of 0 or, through
// ResourceImage, a null image. The constructor copies the bytes, which the local string would
// otherwise take with it.
QByteArray ResourceBytes(const char* type, int number) {
    const std::optional<std::string> bytes = platform::LoadResource(type, number);
    return bytes ? QByteArray(bytes->data(), qsizetype(bytes->size())) : QByteArray();
}

// No format is passed, so Qt tells it from the bytes themselves; the type serves only to find the
// resource. That is how a "ttc" resource is read as a GIF.
QImage ResourceImage(const char* type, int number) {
    return QImage::fromData(ResourceBytes(type, number));
}

// The sum of the channels, 0 to 765, not their mean. Limits written as 3 * 60 therefore stand for
// a mean of 60 per channel.
int Lightness(QRgb pixel) {
    return qRed(pixel) + qGreen(pixel) + qBlue(pixel);
}

struct Picture {
    const char* type;
    int number;
    int width;
    int height;
};

// Google Test finds this by the namespace of Picture, so both must stay in the same one.
void PrintTo(const Picture& picture, std::ostream* out) {
    *out << platform::ResourcePath(picture.type, picture.number);
}

// The type is part of the name because a number alone is not unique: 194 is both a BITMAP and a
// PNG.
std::string PictureName(const testing::TestParamInfo<Picture>& info) {
    return std::string(info.param.type) + "_" + std::to_string(info.param.number);
}

class EveryPicture : public testing::TestWithParam<Picture> {};

TEST_P(EveryPicture, LoadsAtItsSize) {
    const Picture& picture = GetParam();
    const QImage image = ResourceImage(picture.type, picture.number);
    ASSERT_FALSE(image.isNull()) << platform::ResourcePath(picture.type, picture.number);
    EXPECT_EQ(image.width(), picture.width);
    EXPECT_EQ(image.height(), picture.height);
}

// The icon holds several images; a plain read gives its first, which is 16 by 16.
INSTANTIATE_TEST_SUITE_P(
    Artwork, EveryPicture,
    testing::Values(Picture{"BITMAP", 192, 10, 10}, Picture{"BITMAP", 193, 100, 26},
                    Picture{"BITMAP", 194, 100, 26}, Picture{"BITMAP", 206, 31, 26},
                    Picture{"BITMAP", 366, 500, 394}, Picture{"BITMAP", 368, 500, 43},
                    Picture{"BITMAP", 381, 500, 57}, Picture{"PNG", 194, 100, 26},
                    Picture{"PNG", 222, 100, 26}, Picture{"PNG", 379, 170, 170},
                    Picture{"ttc", 261, 1, 1}, Picture{"ttc", 262, 1, 1},
                    Picture{"ICON", 383, 16, 16}),
    PictureName);

class Bitmap : public testing::TestWithParam<int> {};

// Windows pattern brushes and button images are made from 24-bit device-independent bitmaps.
TEST_P(Bitmap, Is24BitWindowsBitmap) {
    const QByteArray bytes = ResourceBytes("BITMAP", GetParam());
    // Guards the reads of bytes 28 and 29 below.
    ASSERT_GE(bytes.size(), 30);
    EXPECT_TRUE(bytes.startsWith("BM"));
    // The bits per pixel are a little-endian 16-bit field: 24 is stored as 24, 0. The uchar casts
    // keep a byte over 127 from turning negative, and the shift binds tighter than the "|".
    EXPECT_EQ(uchar(bytes[28]) | uchar(bytes[29]) << 8, 24);
}

INSTANTIATE_TEST_SUITE_P(Artwork, Bitmap, testing::Values(192, 193, 194, 206, 366, 368, 381));

class PictureLoaderGif : public testing::TestWithParam<int> {};

TEST_P(PictureLoaderGif, IsOnePixelGifOf799Bytes) {
    const QByteArray bytes = ResourceBytes("ttc", GetParam());
    EXPECT_EQ(bytes.size(), 799);
    EXPECT_TRUE(bytes.startsWith("GIF89a"));
    QBuffer buffer;
    buffer.setData(bytes);
    // The reader opens the buffer itself, after its data is set; setData does nothing on an open
    // buffer.
    QImageReader reader(&buffer);
    EXPECT_EQ(reader.format(), "gif");
    const QImage image = reader.read();
    ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
    EXPECT_EQ(image.size(), QSize(1, 1));
}

INSTANTIATE_TEST_SUITE_P(Artwork, PictureLoaderGif, testing::Values(261, 262));

// The main window shows picture 262 as one pixel at (20,7) over its header; it must not show.
TEST(Artwork, HeaderPictureMatchesTheHeaderBehindIt) {
    const QImage picture = ResourceImage("ttc", 262);
    const QImage header = ResourceImage("BITMAP", 381);
    ASSERT_FALSE(picture.isNull());
    ASSERT_FALSE(header.isNull());
    // The mask drops the alpha byte, so only the colours have to be equal.
    EXPECT_EQ(picture.pixel(0, 0) & RGB_MASK, header.pixel(20, 7) & RGB_MASK);
}

class ButtonFace : public testing::TestWithParam<int> {};

// The faces are stretched over the buttons: the corners must let the page show through.
TEST_P(ButtonFace, HasTransparentCornersAndOpaqueCentre) {
    const QImage face = ResourceImage("PNG", GetParam());
    ASSERT_FALSE(face.isNull());
    ASSERT_TRUE(face.hasAlphaChannel());
    // The last column and row of a 100 by 26 face are 99 and 25.
    for (const QPoint corner : {QPoint(0, 0), QPoint(99, 0), QPoint(0, 25), QPoint(99, 25)})
        EXPECT_EQ(qAlpha(face.pixel(corner)), 0) << corner.x() << "," << corner.y();
    // The centre, a point 5 pixels in from the left and right sides, and one just under the top
    // edge: transparency must stay confined to the corners.
    for (const QPoint inside : {QPoint(50, 13), QPoint(5, 13), QPoint(94, 13), QPoint(50, 2)})
        EXPECT_EQ(qAlpha(face.pixel(inside)), 255) << inside.x() << "," << inside.y();
}

INSTANTIATE_TEST_SUITE_P(Artwork, ButtonFace, testing::Values(194, 222));

TEST(Artwork, ChosenFaceIsYellowAndPlainFaceWhite) {
    const QRgb chosen = ResourceImage("PNG", 194).pixel(50, 13);
    const QRgb plain = ResourceImage("PNG", 222).pixel(50, 13);
    EXPECT_GT(qRed(chosen), 220);
    EXPECT_GT(qGreen(chosen), 160);
    EXPECT_LT(qBlue(chosen), 120);
    for (const int channel : {qRed(plain), qGreen(plain), qBlue(plain)})
        EXPECT_GT(channel, 220);
}

TEST(Artwork, PageBackgroundFadesFromDarkToOrange) {
    const QImage page = ResourceImage("BITMAP", 366);
    ASSERT_FALSE(page.isNull());
    // Column 250 is the middle of the 500 pixels.
    const QRgb top = page.pixel(250, 0);
    const QRgb bottom = page.pixel(250, page.height() - 1);
    EXPECT_LT(Lightness(top), 3 * 60);
    EXPECT_GT(Lightness(bottom), Lightness(top) + 200);
    EXPECT_GT(qRed(bottom), qGreen(bottom));
    EXPECT_GT(qGreen(bottom), qBlue(bottom));
    // Every eighth row is compared with the one 8 above it. It may be darker by at most 6 in the
    // sum, 2 per channel, so the fade can carry texture but no dark band.
    for (int y = 8; y < page.height(); y += 8)
        EXPECT_GE(Lightness(page.pixel(250, y)) + 6, Lightness(page.pixel(250, y - 8))) << y;
}

// Wider windows repeat the strip, header and page bitmaps side by side: no logo or shading may
// reach the edges, only the fine texture.
class TiledBitmap : public testing::TestWithParam<int> {};

TEST_P(TiledBitmap, LeftAndRightEdgesMeet) {
    const QImage image = ResourceImage("BITMAP", GetParam());
    ASSERT_FALSE(image.isNull());
    for (int y = 0; y < image.height(); ++y) {
        const QRgb left = image.pixel(0, y);
        const QRgb right = image.pixel(image.width() - 1, y);
        // Side by side, the last column of one copy touches the first of the next. A difference of
        // 15 in the sum is 5 per channel.
        EXPECT_NEAR(Lightness(left), Lightness(right), 15) << "row " << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Artwork, TiledBitmap, testing::Values(366, 368, 381));

TEST(Artwork, TabStripIsDarkBetweenOrangeEdges) {
    const QImage strip = ResourceImage("BITMAP", 368);
    ASSERT_FALSE(strip.isNull());
    // Rows 1 and 41 of the 43: the outermost rows are not looked at.
    for (const int edge : {1, strip.height() - 2}) {
        const QRgb orange = strip.pixel(0, edge);
        EXPECT_GT(qRed(orange), 200) << edge;
        EXPECT_GT(qRed(orange), qGreen(orange) + 60) << edge;
        EXPECT_LT(qBlue(orange), 100) << edge;
    }
    // Row 43 / 2 = 21, the middle of the strip, with a mean below 50 per channel.
    EXPECT_LT(Lightness(strip.pixel(0, strip.height() / 2)), 3 * 50);
}

// The divider sits on the strip between the tab buttons and must blend into it.
TEST(Artwork, DividerIsALightLineOnTheStripColour) {
    const QImage divider = ResourceImage("BITMAP", 206);
    const QImage strip = ResourceImage("BITMAP", 368);
    ASSERT_FALSE(divider.isNull());
    ASSERT_FALSE(strip.isNull());
    // The same pixel that the strip's own test requires to be dark; a new strip colour needs a new
    // divider too.
    const QRgb body = strip.pixel(0, strip.height() / 2);
    for (int y = 0; y < divider.height(); ++y) {
        // Both outer columns must equal the strip exactly, alpha included, in all rows.
        EXPECT_EQ(divider.pixel(0, y), body) << y;
        EXPECT_EQ(divider.pixel(divider.width() - 1, y), body) << y;
    }
    // Column 15 is the exact middle of the 31.
    EXPECT_GT(Lightness(divider.pixel(15, 13)), Lightness(body) + 150);
}

TEST(Artwork, PaperTileStaysWithinItsLightGreys) {
    const QImage tile = ResourceImage("BITMAP", 192);
    ASSERT_FALSE(tile.isNull());
    // Each starts at the far end of the range, so the first pixel replaces both.
    int darkest = 255;
    int lightest = 0;
    for (int y = 0; y < tile.height(); ++y) {
        for (int x = 0; x < tile.width(); ++x) {
            const QRgb pixel = tile.pixel(x, y);
            EXPECT_EQ(qGreen(pixel), qRed(pixel));
            // Blue is one above red and green in every pixel, so following red alone is enough for
            // the limits below.
            EXPECT_EQ(qBlue(pixel), qRed(pixel) + 1);
            darkest = std::min(darkest, qRed(pixel));
            lightest = std::max(lightest, qRed(pixel));
        }
    }
    EXPECT_GE(darkest, 238);
    EXPECT_LE(lightest, 249);
    // Equal values would mean a single flat grey.
    EXPECT_LT(darkest, lightest) << "the tile has no texture";
}

// The clock view draws its hands around (85,85); the dial must be a circle of about 160 pixels
// centred there, with a light face and dark hour marks.
TEST(Artwork, ClockDialIsCentredCircleWithHourMarks) {
    const QImage dial = ResourceImage("PNG", 379);
    ASSERT_FALSE(dial.isNull());
    ASSERT_TRUE(dial.hasAlphaChannel());
    // The corners and the middles of three sides. The side points lie 84 or 85 pixels from the
    // centre and must already be outside the circle.
    for (const QPoint corner : {QPoint(0, 0), QPoint(169, 0), QPoint(0, 169), QPoint(169, 169),
                                QPoint(85, 0), QPoint(0, 85), QPoint(169, 85)})
        EXPECT_EQ(qAlpha(dial.pixel(corner)), 0) << corner.x() << "," << corner.y();
    // These lie 78 pixels from the centre (85 - 7 and 163 - 85) and must be on the dark rim. With
    // the clear points above, the radius falls between 78 and 84.
    for (const QPoint rim : {QPoint(85, 7), QPoint(85, 163), QPoint(7, 85), QPoint(163, 85)}) {
        EXPECT_EQ(qAlpha(dial.pixel(rim)), 255) << rim.x() << "," << rim.y();
        EXPECT_LT(Lightness(dial.pixel(rim)), 3 * 100) << rim.x() << "," << rim.y();
    }
    EXPECT_GT(Lightness(dial.pixel(85, 85)), 3 * 220);
    EXPECT_GT(Lightness(dial.pixel(70, 70)), 3 * 220);
    // Three, six and nine o'clock, 62 pixels from the centre: (147,85), (85,147) and (23,85). y
    // grows downwards, so 85 + 62 is six o'clock.
    for (const QPoint mark : {QPoint(85 + 62, 85), QPoint(85, 85 + 62), QPoint(85 - 62, 85)})
        EXPECT_LT(Lightness(dial.pixel(mark)), 3 * 80) << mark.x() << "," << mark.y();
}

TEST(Artwork, IconHoldsThreeSizes) {
    QBuffer buffer;
    buffer.setData(ResourceBytes("ICON", 383));
    // The reader only points at the buffer, which must outlive it.
    QImageReader reader(&buffer, "ico");
    ASSERT_EQ(reader.imageCount(), 3);
    std::vector<int> sizes;
    for (int i = 0; i < reader.imageCount(); ++i) {
        // Selects the image that the next read returns.
        ASSERT_TRUE(reader.jumpToImage(i));
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull()) << i;
        EXPECT_EQ(image.width(), image.height());
        EXPECT_EQ(qAlpha(image.pixel(image.width() / 2, image.height() / 2)), 255);
        sizes.push_back(image.width());
    }
    // The order counts as well: EveryPicture expects 16 by 16 from a plain read, which takes the
    // first image.
    EXPECT_EQ(sizes, (std::vector<int>{16, 32, 48}));
}

} // namespace
