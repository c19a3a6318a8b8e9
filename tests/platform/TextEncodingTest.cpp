// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/TextEncoding.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::DecodeUtf16Le;
using platform::EncodeUtf16Le;
using platform::Utf16ToUtf8;
using platform::Utf8ToUtf16;

// Converts text between UTF-8, UTF-16 and little-endian UTF-16 bytes and compares the exact
// results. Well-formed rows are checked in both directions through all four functions. Malformed
// input is checked in one direction only, because damage turns into U+FFFD and can't be converted
// back. No conversion is expected to fail; each one returns text, with the intact parts around the
// damage preserved.
struct SameTextCase {
    const char* name;
    std::string utf8;
    std::u16string utf16;
    std::string utf16LeBytes;
};

void PrintTo(const SameTextCase& c, std::ostream* out) {
    *out << c.name;
}

class TextEncodingSameText : public testing::TestWithParam<SameTextCase> {};

TEST_P(TextEncodingSameText, ConvertsBothWays) {
    const SameTextCase& c = GetParam();
    EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16);
    EXPECT_EQ(Utf16ToUtf8(c.utf16), c.utf8);
    // For U+1F600 the steps are: subtract 0x10000 to get 0xF600, whose upper ten bits give D83D
    // and lower ten DE00. Low bytes come first, so the result is 3D D8 00 DE.
    EXPECT_EQ(EncodeUtf16Le(c.utf16), c.utf16LeBytes);
    EXPECT_EQ(DecodeUtf16Le(c.utf16LeBytes), c.utf16);
}

// Strings with zero bytes are given an explicit length, since a bare literal would end at the
// first zero. In the ascii row "\0001" is a zero byte followed by the digit 1, as an octal escape
// takes at most three digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextEncodingSameText,
    testing::Values(
        SameTextCase{"empty", "", u"", ""},
        SameTextCase{"ascii", "A=1\r\n", u"A=1\r\n", std::string("A\0=\0001\0\r\0\n\0", 10)},
        SameTextCase{"twoByteSequence", "\xC3\xA9", u"\u00E9", std::string("\xE9\0", 2)},
        SameTextCase{"threeByteSequence", "\xE6\x97\xA5", u"\u65E5", "\xE5\x65"},
        SameTextCase{"highestBmp", "\xEF\xBF\xBF", u"\uFFFF", "\xFF\xFF"},
        SameTextCase{"surrogatePair", "\xF0\x9F\x98\x80", u"\U0001F600",
                     std::string("\x3D\xD8\x00\xDE", 4)},
        SameTextCase{"highestCodePoint", "\xF4\x8F\xBF\xBF", u"\U0010FFFF", "\xFF\xDB\xFF\xDF"},
        SameTextCase{"embeddedNul", std::string("a\0b", 3), std::u16string(u"a\0b", 3),
                     std::string("a\0\0\0b\0", 6)}),
    [](const testing::TestParamInfo<SameTextCase>& info) { return std::string(info.param.name); });

TEST(TextEncoding, LanguageFileTextSurvivesTheRoundTrip) {
    // The text mixes characters of one, two, three and four UTF-8 bytes, the last of which needs a
    // surrogate pair.
    const std::string text = "[String]\r\nIDC_PHOTO=Photo\r\nIDC_VIDEO=動画\r\nMSG=Räume 😀";
    EXPECT_EQ(Utf16ToUtf8(DecodeUtf16Le(EncodeUtf16Le(Utf8ToUtf16(text)))), text);
}

struct MalformedUtf8Case {
    const char* name;
    std::string utf8;
    std::u16string before; // decoded text ahead of the damage
    std::u16string after;  // decoded text behind it
};

void PrintTo(const MalformedUtf8Case& c, std::ostream* out) {
    *out << c.name;
}

class TextEncodingMalformedUtf8 : public testing::TestWithParam<MalformedUtf8Case> {};

// How many replacement characters a damaged sequence gives is open; that the damage gives
// nothing else and the text around it survives is not.
TEST_P(TextEncodingMalformedUtf8, BecomesReplacementCharacters) {
    const MalformedUtf8Case& c = GetParam();
    const std::u16string decoded = Utf8ToUtf16(c.utf8);
    // At least one character must stand for the damage. Stopping here otherwise also keeps the
    // length computed below from wrapping below zero.
    ASSERT_GT(decoded.size(), c.before.size() + c.after.size()) << "damage vanished";
    EXPECT_TRUE(decoded.starts_with(c.before));
    EXPECT_TRUE(decoded.ends_with(c.after));
    // Cuts out what lies between the intact ends: "a", FF, "b" decodes to three characters, and
    // the middle one is the damage.
    const std::u16string damage =
        decoded.substr(c.before.size(), decoded.size() - c.before.size() - c.after.size());
    EXPECT_EQ(damage.find_first_not_of(u'\uFFFD'), std::u16string::npos);
}

// Some rows have the right shape but a forbidden value: C0 80 is a two-byte zero, ED A0 80 spells
// the surrogate D800, and F4 90 80 80 would be 0x110000, one past the last code point. The first
// literal is split because "\xFFb" would be read as one longer hex escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextEncodingMalformedUtf8,
    testing::Values(MalformedUtf8Case{"invalidByte",
                                      "a\xFF"
                                      "b",
                                      u"a", u"b"},
                    MalformedUtf8Case{"loneContinuation", "\x80x", u"", u"x"},
                    MalformedUtf8Case{"truncatedAtEnd", "x\xE6\x97", u"x", u""},
                    MalformedUtf8Case{"truncatedBeforeAscii", "\xE6\x97x", u"", u"x"},
                    MalformedUtf8Case{"overlongNul", "a\xC0\x80z", u"a", u"z"},
                    MalformedUtf8Case{"overlongSlash", "\xE0\x80\xAF/", u"", u"/"},
                    MalformedUtf8Case{"encodedSurrogate", "\xED\xA0\x80x", u"", u"x"},
                    MalformedUtf8Case{"pastLastCodePoint", "\xF4\x90\x80\x80x", u"", u"x"},
                    MalformedUtf8Case{"fiveByteForm", "\xF8\x88\x80\x80\x80x", u"", u"x"}),
    [](const testing::TestParamInfo<MalformedUtf8Case>& info) {
        return std::string(info.param.name);
    });

struct MalformedUtf16Case {
    const char* name;
    std::u16string utf16;
    std::string utf8;
};

void PrintTo(const MalformedUtf16Case& c, std::ostream* out) {
    *out << c.name;
}

class TextEncodingMalformedUtf16 : public testing::TestWithParam<MalformedUtf16Case> {};

TEST_P(TextEncodingMalformedUtf16, UnpairedSurrogatesBecomeReplacementCharacters) {
    EXPECT_EQ(Utf16ToUtf8(GetParam().utf16), GetParam().utf8);
}

// U+FFFD written as UTF-8.
const std::string replacement = "\xEF\xBF\xBD";

// Each unpaired unit gives one replacement, so a swapped pair gives two. In highBeforeHigh only
// D800 is replaced; D83D after it must still pair with DE00, so the converter may not swallow the
// unit that follows a lone high surrogate.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextEncodingMalformedUtf16,
    testing::Values(MalformedUtf16Case{"highAtEnd", u"a\xD800", "a" + replacement},
                    MalformedUtf16Case{"loneLow",
                                       u"\xDC00"
                                       "b",
                                       replacement + "b"},
                    MalformedUtf16Case{"highBeforeOrdinary",
                                       u"\xD800"
                                       "b",
                                       replacement + "b"},
                    MalformedUtf16Case{"swappedPair", u"\xDC00\xD800", replacement + replacement},
                    MalformedUtf16Case{"highBeforeHigh", u"\xD800\xD83D\xDE00",
                                       replacement + "\xF0\x9F\x98\x80"}),
    [](const testing::TestParamInfo<MalformedUtf16Case>& info) {
        return std::string(info.param.name);
    });

TEST(TextEncoding, OddTrailingByteBecomesReplacementCharacter) {
    // 41 00 gives A. The byte 42 has no partner, and it must be neither dropped nor read as the
    // letter B.
    EXPECT_EQ(DecodeUtf16Le(std::string("A\0B", 3)), u"A\uFFFD");
}

} // namespace
