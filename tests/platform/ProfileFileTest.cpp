// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ProfileFile.h"
#include "platform/TextEncoding.h"
#include "tests/support/TempDrive.h"

#include <gtest/gtest.h>

namespace {

// Checks how ReadProfileString and WriteProfileString treat INI files, using real files in a
// temporary folder that the TempDrive object provides. The cases are tables whose rows hold a
// whole file as raw bytes; read rows compare the value that comes back, write rows compare the
// whole file afterwards, so a stray change to another line or to the encoding shows. This helper
// builds the UTF-16 inputs: the bytes FF FE, then the text as little-endian units. Single tests
// below the tables cover missing files, short buffers, folders and links. A TempDrive has to exist
// before a relative name is used.
std::string Utf16File(std::string_view utf8) {
    return "\xFF\xFE" + platform::EncodeUtf16Le(platform::Utf8ToUtf16(utf8));
}

// One row of the read table. The name becomes part of the test's name, so it must be unique in the
// table and use only letters, digits and underscores.
struct ReadCase {
    const char* name;
    std::string file;
    const char* section;
    const char* key;
    std::string expected;
};

class ProfileRead : public testing::TestWithParam<ReadCase> {};

TEST_P(ProfileRead, FindsValueByWindowsRules) {
    TempDrive drive;
    const ReadCase& c = GetParam();
    drive.Write("test.ini", c.file);
    // No row stores DEFAULT as a value, so this result can only mean that the key was not found.
    // That keeps a missing key apart from an empty one: "K=" must give an empty string.
    EXPECT_EQ(platform::ReadProfileString("test.ini", c.section, c.key, "DEFAULT"), c.expected);
}

// Several rows guard the edges of a section. K=1 under [T] must not answer for [S], whether [T]
// stands before or after it. In onlyTheFirstSectionOfTheName the later [s] does match S, since
// case is ignored, but the search ends with the first [S], which has no K, so the default comes
// back. With duplicate keys the first one wins.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileRead,
    testing::Values(
        ReadCase{"plain", "[Setting]\r\nLanguage=English\r\n", "Setting", "Language", "English"},
        ReadCase{"caseInsensitiveNames", "[SETTING]\r\nlanguage=French\r\n", "Setting", "Language",
                 "French"},
        ReadCase{"blanksTrimmed", "  [ Setting ]  \r\n  Language  =  Korean  \r\n", "Setting",
                 "Language", "Korean"},
        ReadCase{"lfOnlyLines", "[Setting]\nLanguage=German\n", "Setting", "Language", "German"},
        ReadCase{"quotesStripped", "[S]\r\nK=\"a b\"\r\n", "S", "K", "a b"},
        ReadCase{"emptyValueIsNotMissing", "[S]\r\nK=\r\n", "S", "K", ""},
        ReadCase{"missingKey", "[S]\r\nOther=1\r\n", "S", "K", "DEFAULT"},
        ReadCase{"missingSection", "[T]\r\nK=1\r\n", "S", "K", "DEFAULT"},
        ReadCase{"keyOfAnotherSection", "[T]\r\nK=1\r\n[S]\r\nJ=2\r\n", "S", "K", "DEFAULT"},
        ReadCase{"firstOfDuplicates", "[S]\r\nK=1\r\nK=2\r\n", "S", "K", "1"},
        ReadCase{"onlyTheFirstSectionOfTheName", "[S]\r\nJ=1\r\n[T]\r\n[s]\r\nK=2\r\n", "S", "K",
                 "DEFAULT"},
        ReadCase{"keyAfterTheSectionEnds", "[S]\r\nJ=1\r\n[T]\r\nK=2\r\n", "S", "K", "DEFAULT"},
        ReadCase{"commentSkipped", "[S]\r\n;K=1\r\nK=2\r\n", "S", "K", "2"},
        ReadCase{"valueKeepsEquals", "[S]\r\nK=a=b\r\n", "S", "K", "a=b"},
        ReadCase{"lastLineWithoutEnd", "[S]\r\nK=end", "S", "K", "end"},
        ReadCase{"Utf16File", Utf16File("[String]\r\nIDC_PHOTO=写真\r\n"), "String", "IDC_PHOTO",
                 "写真"},
        ReadCase{"utf16NoFinalLineEnd", Utf16File("[String]\r\nA=1\r\nB=zwei"), "String", "B",
                 "zwei"}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST(ProfileReadFile, MissingFileGivesDefault) {
    TempDrive drive;
    EXPECT_EQ(platform::ReadProfileString("absent.ini", "S", "K", "fallback"), "fallback");
}

TEST(ProfileReadFile, ValueIsCutToTheCallersBuffer) {
    TempDrive drive;
    drive.Write("t.ini", Utf16File("[S]\r\nK=ab日本\r\n"));
    // The size counts UTF-16 units and includes the terminator: 4 leaves room for three
    // characters, "ab日", although these take five bytes in UTF-8.
    EXPECT_EQ(platform::ReadProfileString("t.ini", "S", "K", "", 4), "ab日");
    // A size of 1 holds the terminator alone, so the value is empty even though the key exists.
    EXPECT_EQ(platform::ReadProfileString("t.ini", "S", "K", "", 1), "");
}

// One row of the write table; before and after are complete file contents, byte for byte,
// including line ends and any leading FF FE.
struct WriteCase {
    const char* name;
    std::string before;
    const char* section;
    const char* key;
    const char* value;
    std::string after;
};

class ProfileWrite : public testing::TestWithParam<WriteCase> {};

TEST_P(ProfileWrite, KeepsEveryOtherLine) {
    TempDrive drive;
    const WriteCase& c = GetParam();
    drive.Write("test.ini", c.before);
    // A failed write ends the test here, because comparing the contents would then say nothing
    // about how lines are kept.
    ASSERT_TRUE(platform::WriteProfileString("test.ini", c.section, c.key, c.value));
    EXPECT_EQ(drive.Read("test.ini"), c.after);
}

// A replaced line is written afresh with the caller's spelling and without the old blanks: "
// LANGUAGE = x " becomes "Language=Korean", while the header stays "[setting]". A new key goes
// after the section's last line that isn't blank, so the empty line before [Next] keeps its place.
// When a section is added after a last line without an end, as in "A=1", that line gets its line
// end first. Files with LF ends keep LF.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileWrite,
    testing::Values(
        WriteCase{"replace", "[Setting]\r\nLanguage=Chinese\r\n", "Setting", "Language", "English",
                  "[Setting]\r\nLanguage=English\r\n"},
        WriteCase{"replaceMatchesCase", "; mine\r\n[setting]\r\n LANGUAGE = x \r\nOther=1\r\n",
                  "Setting", "Language", "Korean",
                  "; mine\r\n[setting]\r\nLanguage=Korean\r\nOther=1\r\n"},
        WriteCase{"addKeyToSection", "[Setting]\r\nA=1\r\n\r\n[Next]\r\nB=2\r\n", "Setting",
                  "Language", "German",
                  "[Setting]\r\nA=1\r\nLanguage=German\r\n\r\n[Next]\r\nB=2\r\n"},
        WriteCase{"addSection", "[Other]\r\nA=1", "Setting", "Language", "Italian",
                  "[Other]\r\nA=1\r\n[Setting]\r\nLanguage=Italian\r\n"},
        WriteCase{"keepsLfLineEnds", "[Setting]\nLanguage=x\n", "Setting", "Language", "Spanish",
                  "[Setting]\nLanguage=Spanish\n"},
        WriteCase{"keepsUtf16", Utf16File("[Setting]\r\nLanguage=English\r\n[String]\r\nA=日本"),
                  "Setting", "Language", "Japanese",
                  Utf16File("[Setting]\r\nLanguage=Japanese\r\n[String]\r\nA=日本")},
        // Bytes that are no text in another line stay exactly as they were.
        WriteCase{"keepsLoneSurrogateAndOddByte",
                  Utf16File("[String]\r\nA=x") + std::string("\x00\xD8", 2) +
                      platform::EncodeUtf16Le(u"\r\n[Setting]\r\nLanguage=a\r\nB=") + "\x41",
                  "Setting", "Language", "French",
                  Utf16File("[String]\r\nA=x") + std::string("\x00\xD8", 2) +
                      platform::EncodeUtf16Le(u"\r\n[Setting]\r\nLanguage=French\r\nB=") + "\x41"},
        // New lines go before a last line that ends in half a UTF-16 unit.
        WriteCase{"addsSectionBeforeAHalfUnit", Utf16File("[S]\r\nA=1\r\n") + "\x41", "Setting",
                  "Language", "Korean",
                  Utf16File("[S]\r\nA=1\r\n[Setting]\r\nLanguage=Korean\r\n") + "\x41"},
        WriteCase{"keepsInvalidUtf8", "[S]\r\nA=\xFF\xC3(\r\n[Setting]\r\n", "Setting", "Language",
                  "German", "[S]\r\nA=\xFF\xC3(\r\n[Setting]\r\nLanguage=German\r\n"}),
    [](const testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.name); });

TEST(ProfileWriteFile, CreatesEightBitFileWhenMissing) {
    TempDrive drive;
    ASSERT_TRUE(platform::WriteProfileString("new.ini", "Setting", "Language", "English"));
    // A new file starts directly with the section header, with no byte order mark, and its lines
    // end in CRLF.
    EXPECT_EQ(drive.Read("new.ini"), "[Setting]\r\nLanguage=English\r\n");
}

// A name that is no readable file gives the default and is never replaced by a fresh file.
TEST(ProfileFileNotAFile, FolderOrLinkOutOfTheFolderReadsAsDefaultAndIsNotWritten) {
    TempDrive drive;
    // A folder takes the name of the profile file, so the name exists but can't be read as one.
    std::filesystem::create_directory(drive.Path() / "setting.ini");
    drive.Write("outside/real.ini", "[Setting]\r\nLanguage=German\r\n");
    std::filesystem::create_directory(drive.Path() / "card");
    // The link's target is resolved from the folder card, so ".." climbs out of it and ends at the
    // real file in the folder beside it.
    std::filesystem::create_symlink("../outside/real.ini", drive.Path() / "card/linked.ini");
    for (const char* name : {"setting.ini", "card/linked.ini"}) {
        // The linked file holds German, so getting English back proves that the link was not
        // followed.
        EXPECT_EQ(platform::ReadProfileString(name, "Setting", "Language", "English"), "English")
            << name;
        EXPECT_FALSE(platform::WriteProfileString(name, "Setting", "Language", "French")) << name;
    }
    // The folder must still be there and hold nothing, not even a temporary file from the refused
    // write.
    EXPECT_TRUE(std::filesystem::is_empty(drive.Path() / "setting.ini"));
    EXPECT_EQ(drive.Read("outside/real.ini"), "[Setting]\r\nLanguage=German\r\n");
}

TEST(ProfileWriteFile, UnwritableFolderReportsFailure) {
    TempDrive drive;
    // Parent folders are not created on the way; a path whose folder is missing makes the write
    // return false.
    EXPECT_FALSE(platform::WriteProfileString("no/such/folder/x.ini", "S", "K", "v"));
}

} // namespace
