// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/ResourceImages.h"
#include "platform/Resources.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <QImageReader>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

// Compares the program's own bitmap and icon decoders with Qt's readers, which supply the expected
// images. Carried resources are loaded by number and decoded both ways. Files to be refused come
// from a good file damaged by one Change, and the decoder must answer with a null image or an
// empty list. The bytes travel as views that own nothing, so the string behind a view has to stay
// alive while the decoder reads it.
QByteArrayView ViewOf(const std::string& bytes) {
    return {bytes.data(), static_cast<qsizetype>(bytes.size())};
}

// Every bitmap the program carries decodes to the pixels, format and resolution the bitmap
// reader gives it.
class CarriedBitmap : public testing::TestWithParam<int> {};

TEST_P(CarriedBitmap, DecodesAsTheBitmapReaderDoes) {
    const auto bytes = platform::LoadResource("BITMAP", GetParam());
    ASSERT_TRUE(bytes);
    const QImage expected = QImage::fromData(ViewOf(*bytes), "BMP");
    ASSERT_FALSE(expected.isNull());

    const QImage decoded = platform::DecodePlainBitmap(ViewOf(*bytes));

    ASSERT_FALSE(decoded.isNull());
    EXPECT_EQ(decoded.format(), expected.format());
    EXPECT_EQ(decoded, expected);
    // Comparing two QImages leaves out their resolution, so it is checked separately.
    EXPECT_EQ(decoded.dotsPerMeterX(), expected.dotsPerMeterX());
    EXPECT_EQ(decoded.dotsPerMeterY(), expected.dotsPerMeterY());
    // The loader that takes a resource type and number must end at the same image as the direct
    // decoder.
    EXPECT_EQ(platform::DecodeImageResource("BITMAP", GetParam()), expected);
}

INSTANTIATE_TEST_SUITE_P(Resources, CarriedBitmap,
                         testing::Values(192, 193, 194, 206, 366, 368, 381));

// A 3 x 2 bitmap: 24 bits, uncompressed, bottom-up rows padded to 12 bytes.
std::string SmallBitmap() {
    // 54 bytes of headers, then two rows of 12: three pixels take 9 bytes, padded to a multiple of
    // 4. Fields not set below stay zero, among them the compression field at byte 30.
    std::string bytes(54 + 24, '\0');
    // Writes the low byte first, as the format stores numbers: the file size 78 becomes 4E 00 00
    // 00.
    const auto put = [&bytes](std::size_t at, std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (8 * i) & 0xFF);
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put(2, static_cast<std::uint32_t>(bytes.size()), 4);
    // The pixels start at byte 54, right behind the headers. The refusal cases below overwrite
    // these fields by their byte offsets, so the two must be changed together.
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, 3, 4);
    put(22, 2, 4);
    put(26, 1, 2);
    put(28, 24, 2);
    put(34, 24, 4);
    // The bytes run 0, 10, 20 up to 230, so each is different and fits. Padding gets values too,
    // so a decoder that took padding for pixels would show wrong colours.
    for (std::size_t i = 0; i < 24; ++i)
        bytes[54 + i] = static_cast<char>(i * 10);
    return bytes;
}

TEST(PlainBitmap, GivesTheTopRowFromTheEndOfTheFile) {
    const std::string bytes = SmallBitmap();
    const QImage decoded = platform::DecodePlainBitmap(ViewOf(bytes));
    ASSERT_EQ(decoded.size(), QSize(3, 2));
    EXPECT_EQ(decoded, QImage::fromData(ViewOf(bytes), "BMP"));
    // The last row in the file, blue first: bytes 12, 13, 14 are its first pixel.
    EXPECT_EQ(decoded.pixel(0, 0), qRgb(140, 130, 120));
}

// A change to a good file, by name, for the tables of files a decoder must refuse.
struct Change {
    const char* name;
    std::function<void(std::string&)> apply;
};

// Prints the case's name in failure messages, as the function object has no readable form.
void PrintTo(const Change& c, std::ostream* out) {
    *out << c.name;
}

std::string NameOf(const testing::TestParamInfo<Change>& info) {
    return info.param.name;
}

// Whatever this pass does not read is left to the bitmap reader, never read past its end.
class OtherBitmaps : public testing::TestWithParam<Change> {};

TEST_P(OtherBitmaps, AreLeftToTheBitmapReader) {
    // A fresh copy for each case, so one damage never adds to another.
    std::string bytes = SmallBitmap();
    GetParam().apply(bytes);
    EXPECT_TRUE(platform::DecodePlainBitmap(ViewOf(bytes)).isNull());
}

// Each change spoils one thing. Setting byte 11 to 0x7F moves the pixel offset to 0x7F36 = 32566
// in a 78-byte file, while 20 points back into the headers. Four 0xFF bytes make the height -1,
// the mark of rows stored top first.
INSTANTIATE_TEST_SUITE_P(
    Cases, OtherBitmaps,
    testing::Values(Change{"notABitmap", [](std::string& b) { b[0] = 'P'; }},
                    Change{"headerCut", [](std::string& b) { b.resize(50); }},
                    Change{"rowsCut", [](std::string& b) { b.resize(b.size() - 1); }},
                    Change{"eightBits", [](std::string& b) { b[28] = 8; }},
                    Change{"compressed", [](std::string& b) { b[30] = 1; }},
                    Change{"topDown",
                           [](std::string& b) { b[22] = b[23] = b[24] = b[25] = '\xFF'; }},
                    Change{"otherHeader", [](std::string& b) { b[14] = 108; }},
                    Change{"offsetPastTheEnd", [](std::string& b) { b[11] = 0x7F; }},
                    Change{"offsetIntoTheHeader", [](std::string& b) { b[10] = 20; }}),
    NameOf);

// The program's icon: each of its PNG images as the icon reader gives it, by its index.
TEST(IconImages, AreTheIconReadersImages) {
    const auto bytes = platform::LoadResource("ICON", 383);
    ASSERT_TRUE(bytes);
    const std::vector<QImage> images = platform::DecodeIconImages(ViewOf(*bytes));
    ASSERT_EQ(images.size(), 3u);
    // The buffer reads from this array, so it is declared first and outlives both buffer and
    // reader.
    QByteArray data(bytes->data(), static_cast<qsizetype>(bytes->size()));
    QBuffer device(&data);
    QImageReader reader(&device, "ICO");
    for (std::size_t i = 0; i < images.size(); ++i) {
        // Selects the image by index, so a decoder that returned the images in another order would
        // fail.
        ASSERT_TRUE(reader.jumpToImage(static_cast<int>(i)));
        const QImage expected = reader.read();
        EXPECT_EQ(images[i].size(), expected.size()) << i;
        // Both sides are brought to one format, since only size and pixels have to agree here, not
        // the storage format.
        EXPECT_EQ(images[i].convertToFormat(QImage::Format_ARGB32),
                  expected.convertToFormat(QImage::Format_ARGB32))
            << i;
    }
    EXPECT_EQ(platform::LoadIconResource(383).availableSizes().size(), 3);
}

// Whatever this reader does not read gives no images, never a read past the end.
class OtherIcons : public testing::TestWithParam<Change> {};

TEST_P(OtherIcons, GiveNoImages) {
    std::string bytes = platform::LoadResource("ICON", 383).value_or("");
    // A missing resource becomes an empty string and stops here, before a change writes to byte
    // 54.
    ASSERT_GT(bytes.size(), 54u);
    GetParam().apply(bytes);
    EXPECT_TRUE(platform::DecodeIconImages(ViewOf(bytes)).empty());
}

// Three 16-byte entries follow a 6-byte header, so the first image can start at 6 + 3 * 16 = 54.
// Byte 6 + 12 + 3 is the top byte of the first entry's offset; 0x7F there points about two billion
// bytes on. The last case leaves the PNG signature alone and damages the data behind it, so the
// signature by itself must not be enough.
INSTANTIATE_TEST_SUITE_P(
    Cases, OtherIcons,
    testing::Values(Change{"empty", [](std::string& b) { b.clear(); }},
                    Change{"cursorFile", [](std::string& b) { b[2] = 2; }},
                    Change{"noImages", [](std::string& b) { b[4] = 0; }},
                    Change{"moreEntriesThanBytes", [](std::string& b) { b[4] = 100; }},
                    Change{"imagePastTheEnd", [](std::string& b) { b.resize(b.size() - 1); }},
                    Change{"offsetPastTheEnd", [](std::string& b) { b[6 + 12 + 3] = 0x7F; }},
                    Change{"bitmapImage", [](std::string& b) { b[54] = 'B'; }},
                    Change{"brokenPng", [](std::string& b) { b[54 + 20] ^= 0x55; }}),
    NameOf);

TEST(ImageFormat, IsTakenFromTheSignature) {
    EXPECT_STREQ(platform::ImageFormatOf("BM\x36\0"), "BMP");
    EXPECT_STREQ(platform::ImageFormatOf("\x89PNG\r\n"), "PNG");
    EXPECT_STREQ(platform::ImageFormatOf("GIF89a"), "GIF");
    // The length is given because the data begins with a zero byte, where a view made from the
    // bare literal would end.
    EXPECT_STREQ(platform::ImageFormatOf(QByteArrayView("\0\0\1\0\3\0", 6)), "ICO");
    EXPECT_STREQ(platform::ImageFormatOf("\xFF\xD8\xFF\xE0"), "JPEG");
    // An unknown signature gives a null pointer, not an empty name, so callers must test for it
    // before using the text.
    EXPECT_EQ(platform::ImageFormatOf("plain text"), nullptr);
    EXPECT_EQ(platform::ImageFormatOf(""), nullptr);
}

} // namespace
