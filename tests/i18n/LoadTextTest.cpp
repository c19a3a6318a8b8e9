// SPDX-License-Identifier: GPL-3.0-or-later
#include "i18n/ProgramTexts.h"
#include "i18n/TextLookup.h"
#include "platform/TextEncoding.h"
#include "tests/support/TempDrive.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Writes small language files to a temporary drive, points SetLanguageFilePath at one of them and
// compares what LoadText then returns for a key. The path is state shared by the lookups, so each
// test sets it before its first LoadText call. The table of LookupCase rows covers how a stored
// line is read; the separate tests cover an absent file, an overlong value and a change of file.
std::string Utf16File(std::string_view utf8) {
    return "\xFF\xFE" + platform::EncodeUtf16Le(platform::Utf8ToUtf16(utf8));
}

struct LookupCase {
    const char* name;
    const char* storedLine; // the line in section String
    const char* key;
    std::string expected;
};

void PrintTo(const LookupCase& c, std::ostream* out) {
    *out << c.name;
}

class LoadTextLookup : public testing::TestWithParam<LookupCase> {};

TEST_P(LoadTextLookup, GivesTheStoredTextWithLineBreaks) {
    TempDrive drive;
    const LookupCase& c = GetParam();
    // The stored line sits between two fixed parts: [Setting] holds a key that a search of
    // [String] must not find, and LAST ends with the file instead of a line break.
    drive.Write("Language/Test.ini",
                Utf16File(std::string("[Setting]\r\nLanguage=Test\r\n[String]\r\n") + c.storedLine +
                          "\r\nLAST=end"));
    SetLanguageFilePath("./Language/Test.ini");

    EXPECT_EQ(LoadText(c.key), c.expected);
}

// The doubled backslashes are C++ escapes. For doubledBackslash the file holds an a, two
// backslashes, n and b: the first backslash stays, the second joins the n to form a line break. An
// empty text and a missing key give different results.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadTextLookup,
    testing::Values(LookupCase{"plain", "IDC_PHOTO=Photo", "IDC_PHOTO", "Photo"},
                    LookupCase{"keyWithoutCase", "IDC_PHOTO=Photo", "idc_photo", "Photo"},
                    LookupCase{"lineBreakBetweenWords", "MSG=two\\nlines", "MSG", "two\nlines"},
                    LookupCase{"severalLineBreaks", "MSG=\\na\\n\\nb\\n", "MSG", "\na\n\nb\n"},
                    LookupCase{"otherEscapesStay", "MSG=tab\\there\\r", "MSG", "tab\\there\\r"},
                    LookupCase{"capitalNStays", "MSG=a\\Nb", "MSG", "a\\Nb"},
                    LookupCase{"doubledBackslash", "MSG=a\\\\nb", "MSG", "a\\\nb"},
                    LookupCase{"trailingBackslash", "MSG=end\\", "MSG", "end\\"},
                    LookupCase{"emptyText", "MSG=", "MSG", ""},
                    LookupCase{"missingKey", "OTHER=1", "MSG", "Not found"},
                    LookupCase{"keyOfSettingSection", "OTHER=1", "Language", "Not found"},
                    LookupCase{"lastLineWithoutLineEnd", "OTHER=1", "LAST", "end"},
                    LookupCase{"wideText", "IDC_PHOTO=写真\\n撮影", "IDC_PHOTO", "写真\n撮影"}),
    [](const testing::TestParamInfo<LookupCase>& info) { return std::string(info.param.name); });

TEST(LoadTextWithoutFile, GivesNotFound) {
    TempDrive drive;
    SetLanguageFilePath("./Language/Multi_English.ini");
    EXPECT_EQ(LoadText("IDC_PHOTO"), "Not found");
    SetLanguageFilePath("");
    EXPECT_EQ(LoadText("IDC_PHOTO"), "Not found");
}

TEST(LoadTextLongValue, IsCutToTheBuffer) {
    TempDrive drive;
    drive.Write("t.ini", Utf16File("[String]\r\nLONG=" + std::string(1500, 'x')));
    SetLanguageFilePath("./t.ini");
    // Of the 1500 characters 999 come back, and the overlong value is not treated as missing.
    EXPECT_EQ(LoadText("LONG"), std::string(999, 'x'));
}

// A language switch must reach the very next lookup: nothing is cached.
TEST(LoadTextSwitch, FollowsTheCurrentFile) {
    TempDrive drive;
    drive.Write("a.ini", Utf16File("[String]\r\nK=first"));
    drive.Write("b.ini", Utf16File("[String]\r\nK=second"));
    SetLanguageFilePath("./a.ini");
    EXPECT_EQ(LoadText("K"), "first");
    SetLanguageFilePath("./b.ini");
    EXPECT_EQ(LoadText("K"), "second");
    // The path stays the same here, so the new text can only come from the rewritten file.
    drive.Write("b.ini", Utf16File("[String]\r\nK=changed"));
    EXPECT_EQ(LoadText("K"), "changed");
}

} // namespace
