// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/GifImage.h"
#include "platform/Resources.h"
#include "platform/ui/ResourceImages.h"
#include "tests/support/MappedLibraries.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

namespace {

constexpr int headerPicture = 261;

void AppendLe16(QByteArray& bytes, int value) {
    bytes.append(char(value & 0xFF));
    bytes.append(char(value >> 8 & 0xFF));
}

// LZW codes of the given widths, packed least significant bit first into one sub-block.
QByteArray PackedCodes(std::initializer_list<std::pair<int, int>> codes) {
    QByteArray packed;
    std::uint32_t bits = 0;
    int count = 0;
    for (const auto& [code, width] : codes) {
        bits |= std::uint32_t(code) << count;
        count += width;
        while (count >= 8) {
            packed.append(char(bits & 0xFF));
            bits >>= 8;
            count -= 8;
        }
    }
    if (count > 0)
        packed.append(char(bits & 0xFF));
    return packed;
}

// A 4 x 1 GIF89a with a four-colour palette, minimum code size 2. Its codes (clear, 1, 6, 1,
// end) give four pixels of colour 1: code 6 is the one being defined when it is read, and the
// end code is one bit wider, as the table has reached eight entries.
struct SmallGif {
    QByteArray extensions;
    std::uint8_t imageFlags = 0;
    int left = 0;
    QByteArray codes = PackedCodes({{4, 3}, {1, 3}, {6, 3}, {1, 3}, {5, 4}});

    QByteArray bytes() const {
        QByteArray gif("GIF89a");
        AppendLe16(gif, 4);
        AppendLe16(gif, 1);
        gif.append(char(0x81)); // a global palette of 4 entries
        gif.append(char(0));
        gif.append(char(0));
        for (const QRgb colour : {qRgb(0, 0, 0), qRgb(200, 60, 10), qRgb(0, 90, 0), qRgb(1, 2, 3)})
            gif.append(char(qRed(colour))).append(char(qGreen(colour))).append(char(qBlue(colour)));
        gif.append(extensions);
        gif.append(char(0x2C));
        for (const int field : {left, 0, 4, 1})
            AppendLe16(gif, field);
        gif.append(char(imageFlags));
        gif.append(char(2));
        gif.append(char(codes.size())).append(codes).append(char(0));
        gif.append(char(0x3B));
        return gif;
    }
};

// Every GIF read here is read as the GIF plug-in reads it: same size, format and pixels.
struct Readable {
    const char* name;
    QByteArray bytes;
};

void PrintTo(const Readable& r, std::ostream* out) {
    *out << r.name;
}

class ReadableGifs : public testing::TestWithParam<Readable> {};

TEST_P(ReadableGifs, DecodeAsTheGifPluginDoes) {
    const QImage expected = QImage::fromData(GetParam().bytes, "GIF");
    ASSERT_FALSE(expected.isNull());

    const QImage decoded = platform::decodeSimpleGif(GetParam().bytes);

    ASSERT_FALSE(decoded.isNull());
    EXPECT_EQ(decoded.size(), expected.size());
    EXPECT_EQ(decoded.format(), expected.format());
    EXPECT_EQ(decoded, expected);
}

Readable HeaderPicture() {
    const auto bytes = platform::loadResource("ttc", headerPicture).value_or("");
    return {"headerPicture", QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()))};
}

Readable Transparent() {
    SmallGif gif;
    // A graphic control extension naming colour 1 transparent.
    gif.extensions = QByteArray("\x21\xF9\x04\x01\x00\x00\x01\x00", 8);
    return {"transparentColour", gif.bytes()};
}

Readable LocalPalette() {
    SmallGif gif;
    gif.imageFlags = 0x81;
    QByteArray withPalette = gif.bytes();
    // The image's own palette follows its descriptor: colour 1 becomes blue.
    const qsizetype descriptorEnd = 13 + 12 + 10;
    withPalette.insert(descriptorEnd, QByteArray("\0\0\0\0\0\xFF\0\0\0\0\0\0", 12));
    return {"localPalette", withPalette};
}

Readable CommentFirst() {
    SmallGif gif;
    gif.extensions = QByteArray("\x21\xFE\x03"
                                "abc"
                                "\x00",
                                7);
    return {"commentBeforeTheImage", gif.bytes()};
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadableGifs,
                         testing::Values(HeaderPicture(), Readable{"small", SmallGif().bytes()},
                                         Transparent(), LocalPalette(), CommentFirst()),
                         [](const testing::TestParamInfo<Readable>& info) {
                             return std::string(info.param.name);
                         });

TEST(SimpleGif, GivesTheColoursOfTheCodes) {
    const QImage decoded = platform::decodeSimpleGif(SmallGif().bytes());
    ASSERT_EQ(decoded.size(), QSize(4, 1));
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(decoded.pixel(x, 0), qRgb(200, 60, 10)) << x;
}

// The header picture is decoded at every start; reading it must not load an image plug-in. Run
// in a fresh copy of the test program, as another test here may have loaded one already.
TEST(HeaderPictureDeathTest, IsDecodedWithoutAnImagePlugin) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const bool beforeMapped = IsMapped("/imageformats/");
            const QImage picture = platform::DecodeImageResource("ttc", headerPicture);
            const bool decoded = !picture.isNull() && picture.size() == QSize(1, 1);
            std::_Exit(!beforeMapped && decoded && !IsMapped("/imageformats/") ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// What this reader does not read is left to the plug-in, never read past its end.
struct Refused {
    const char* name;
    std::function<QByteArray()> bytes;
};

void PrintTo(const Refused& r, std::ostream* out) {
    *out << r.name;
}

class RefusedGifs : public testing::TestWithParam<Refused> {};

TEST_P(RefusedGifs, AreLeftToThePlugin) {
    EXPECT_TRUE(platform::decodeSimpleGif(GetParam().bytes()).isNull());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedGifs,
    testing::Values(
        Refused{"notAGif", [] { return QByteArray("PNG89a") + SmallGif().bytes().mid(6); }},
        Refused{"headerCut", [] { return SmallGif().bytes().left(10); }},
        Refused{"paletteCut", [] { return SmallGif().bytes().left(20); }},
        Refused{"codesCut", [] { return SmallGif().bytes().left(13 + 12 + 10 + 2); }},
        Refused{"interlaced",
                [] {
                    SmallGif gif;
                    gif.imageFlags = 0x40;
                    return gif.bytes();
                }},
        Refused{"imageOffset",
                [] {
                    SmallGif gif;
                    gif.left = 1;
                    return gif.bytes();
                }},
        Refused{"tooFewPixels",
                [] {
                    SmallGif gif;
                    gif.codes = PackedCodes({{4, 3}, {1, 3}, {5, 3}});
                    return gif.bytes();
                }},
        Refused{"codeNotYetDefined",
                [] {
                    SmallGif gif;
                    gif.codes = PackedCodes({{4, 3}, {1, 3}, {7, 3}, {5, 4}});
                    return gif.bytes();
                }},
        Refused{"definedCodeFirst",
                [] {
                    SmallGif gif;
                    gif.codes = PackedCodes({{4, 3}, {6, 3}, {5, 3}});
                    return gif.bytes();
                }},
        Refused{"noImage", [] { return SmallGif().bytes().left(13 + 12).append(char(0x3B)); }}),
    [](const testing::TestParamInfo<Refused>& info) { return std::string(info.param.name); });

} // namespace
