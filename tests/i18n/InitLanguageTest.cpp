// SPDX-License-Identifier: GPL-3.0-or-later
#include "i18n/LanguageFiles.h"
#include "i18n/ProgramTexts.h"
#include "i18n/TextLookup.h"
#include "platform/FileSystem.h"
#include "platform/ProfileFile.h"
#include "platform/Resources.h"
#include "platform/TextEncoding.h"
#include "tests/support/OrdinaryUser.h"
#include "tests/support/TempDrive.h"

#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A resource that can't be loaded comes back as an empty string, so the result can be used as file
// bytes without a check at each call.
std::string Shipped(int resource) {
    return platform::LoadResource("OWNER_DATA", resource).value_or("");
}

// Puts the byte-order mark FF FE before the UTF-16 little-endian text: "A" becomes the four bytes
// FF FE 41 00.
std::string Utf16File(std::string_view utf8) {
    return "\xFF\xFE" + platform::EncodeUtf16Le(platform::Utf8ToUtf16(utf8));
}

// A language file left on the drive by an older program: right language, other texts.
const char* const staleEnglish = "[Setting]\r\nLanguage=English\r\n[String]\r\nIDC_PHOTO=Old photo";

// Passing an error code keeps a missing folder from throwing: the iterator then starts at its end
// and the list is empty.
std::vector<std::string> LanguageFolderNames(const TempDrive& drive) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(drive.Path() / "Language", error))
        names.push_back(entry.path().filename().string());
    // Directory order is unspecified, so the names are sorted before they are compared with an
    // expected list.
    std::sort(names.begin(), names.end());
    return names;
}

// The tests hand the program relative paths such as "." and "setting.ini" but check the result
// through `drive`, so they depend on the temporary drive being the working directory.
class LanguageDrive : public testing::Test {
protected:
    // The language file path is held outside the fixture and outlives a test. Without this reset,
    // a file chosen by an earlier test would count as the current one here.
    void SetUp() override { SetLanguageFilePath(""); }

    // An absent file or key reads as "MISSING", which no case expects, so it can't pass for a
    // remembered language.
    std::string SettingLanguage() const {
        return platform::ReadProfileString("setting.ini", "Setting", "Language", "MISSING");
    }

    TempDrive drive;
};

// A file put on the drive before the language is chosen. Bytes() serves both to write it and to
// check later that it was left alone.
struct PresetFile {
    const char* name; // in the Language folder
    int resource;     // its bytes; 0 for `text` as a UTF-16 file
    const char* text = "";

    // {"Mine.ini", 351} gives the bytes of resource 351 unchanged, while {"Shout.ini", 0, "..."}
    // gives its text encoded with a byte-order mark.
    std::string Bytes() const { return resource ? Shipped(resource) : Utf16File(text); }
};

struct SelectionCase {
    const char* name;
    // Without a value no "setting.ini" is written at all, which is a different case from a file
    // whose Language is empty.
    std::optional<std::string> settingFile;
    std::vector<PresetFile> languageFiles;
    // When empty, the language comes from "setting.ini"; otherwise this name takes its place.
    const char* request;
    const char* chosenFile;
    const char* settingAfter;
    // True if every built-in file must end up with its shipped bytes, stale ones included. False
    // if the folder must keep exactly the files it was given.
    bool rewritesAll;
};

// GoogleTest finds this overload by the argument's type and prints the case name instead of a dump
// of the struct.
void PrintTo(const SelectionCase& c, std::ostream* out) {
    *out << c.name;
}

class InitLanguageSelection : public LanguageDrive,
                              public testing::WithParamInterface<SelectionCase> {};

// Sets up the drive from the case, chooses a language once, then checks the chosen path, the
// remembered language, the bytes of each file and finally the folder's list of names.
TEST_P(InitLanguageSelection, ChoosesFileAndRemembersLanguage) {
    const SelectionCase& c = GetParam();
    if (c.settingFile)
        drive.Write("setting.ini", *c.settingFile);
    for (const PresetFile& file : c.languageFiles)
        drive.Write(fs::path("Language") / file.name, file.Bytes());

    InitLanguage(".", c.request);

    EXPECT_EQ(LanguageFilePath(), std::string("./Language/") + c.chosenFile);
    EXPECT_EQ(SettingLanguage(), c.settingAfter);

    std::vector<std::string> expectedNames;
    for (const PresetFile& file : c.languageFiles) {
        // Only built-in names may be overwritten. In the "German" case "Multi_English.ini" is
        // replaced, but "Notes.ini", which is not in the table, must keep its bytes.
        const bool builtIn = std::ranges::any_of(
            BuiltInLanguageFiles, [&](const auto& b) { return b.fileName == file.name; });
        if (!(builtIn && c.rewritesAll)) {
            EXPECT_EQ(drive.Read(fs::path("Language") / file.name), file.Bytes())
                << file.name << " was touched";
        }
        expectedNames.push_back(file.name);
    }
    if (c.rewritesAll) {
        for (const auto& builtIn : BuiltInLanguageFiles) {
            EXPECT_EQ(drive.Read(fs::path("Language") / builtIn.fileName),
                      Shipped(builtIn.resourceNumber))
                << builtIn.fileName;
            expectedNames.emplace_back(builtIn.fileName);
        }
    }
    // A built-in file that was also preset is listed twice, and std::unique drops only
    // neighbouring duplicates, so sorting has to come first. The sorted order also matches that of
    // LanguageFolderNames.
    std::sort(expectedNames.begin(), expectedNames.end());
    expectedNames.erase(std::unique(expectedNames.begin(), expectedNames.end()),
                        expectedNames.end());
    // Comparing the whole list also catches files that should not be there, such as a temporary
    // left behind or a language file written without need.
    EXPECT_EQ(LanguageFolderNames(drive), expectedNames);
}

// No built-in file names plain "Chinese", only "Simplified Chinese" and "Traditional Chinese", so
// this setting alone leads to the English fallback.
const std::string chineseTemplate = "[Setting]\r\nLanguage=Chinese\r\n";

// The cases fall into two groups. Where a file fits, it is chosen and nothing is rewritten: for
// "Simplified Chinese" the usual name has the blank turned into an underscore,
// "Multi_Simplified_Chinese.ini", and "Mine.ini" is found through the Language value inside it.
// Where none fits, all built-in files are written and English is chosen and remembered: "english"
// matches neither the file name nor the value "English". Each case name becomes part of a test
// name, so it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, InitLanguageSelection,
    testing::Values(
        SelectionCase{"firstStart", chineseTemplate, {}, "", "Multi_English.ini", "English", true},
        SelectionCase{"renamedFileFoundByItsValue",
                      "[Setting]\r\nLanguage=French\r\n",
                      {{"Mine.ini", 351}, {"Multi_English.ini", 350}},
                      "",
                      "Mine.ini",
                      "French",
                      false},
        SelectionCase{"usualNameAskedFirst",
                      "[Setting]\r\nLanguage=French\r\n",
                      {{"Aaa.ini", 351}, {"Multi_French.ini", 351}, {"Zzz.ini", 351}},
                      "",
                      "Multi_French.ini",
                      "French",
                      false},
        SelectionCase{"nameWithSlashLeadsNowhere",
                      "[Setting]\r\nLanguage=../French\r\n",
                      {{"Multi_French.ini", 351}},
                      "",
                      "Multi_English.ini",
                      "English",
                      true},
        SelectionCase{"nameWithBlank",
                      "[Setting]\r\nLanguage=Simplified Chinese\r\n",
                      {{"Multi_Simplified_Chinese.ini", 359}},
                      "",
                      "Multi_Simplified_Chinese.ini",
                      "Simplified Chinese",
                      false},
        SelectionCase{"lowerCaseNameMatchesNoFile",
                      "[Setting]\r\nLanguage=english\r\n",
                      {{"Multi_English.ini", 0, staleEnglish}},
                      "",
                      "Multi_English.ini",
                      "English",
                      true},
        SelectionCase{"valueInFileComparedWithCase",
                      "[Setting]\r\nLanguage=English\r\n",
                      {{"Shout.ini", 0, "[Setting]\r\nLanguage=ENGLISH"}},
                      "",
                      "Multi_English.ini",
                      "English",
                      true},
        SelectionCase{"requestedFileChosenOthersUntouched",
                      "[Setting]\r\nLanguage=English\r\n",
                      {{"Multi_Korean.ini", 362}, {"Multi_English.ini", 0, staleEnglish}},
                      "Korean",
                      "Multi_Korean.ini",
                      "Korean",
                      false},
        SelectionCase{"missingRequestedFileRewritesAllAndForgetsRequest",
                      "[Setting]\r\nLanguage=English\r\n",
                      {{"Multi_English.ini", 0, staleEnglish}, {"Notes.ini", 0, "[Other]\r\nA=1"}},
                      "German",
                      "Multi_English.ini",
                      "English",
                      true},
        SelectionCase{"noSettingFileMeansEnglish",
                      std::nullopt,
                      {{"Multi_English.ini", 350}},
                      "",
                      "Multi_English.ini",
                      "English",
                      false},
        SelectionCase{"emptyLanguageNeverMatches",
                      "[Setting]\r\nLanguage=\r\n",
                      {{"Blank.ini", 0, "[Setting]\r\nLanguage=\r\n[String]\r\nA=1"}},
                      "",
                      "Multi_English.ini",
                      "English",
                      true}),
    [](const testing::TestParamInfo<SelectionCase>& info) { return std::string(info.param.name); });

// Choosing the language already shown starts from the current file, but only while it lies in
// this camera's Language folder and still names that language. No file has the usual name here,
// so the current file is the first one asked.
TEST_F(LanguageDrive, TheCurrentFileIsChosenAgainOnlyWhileItStillFits) {
    // The three French files have the same bytes, so only the path can tell which one was chosen.
    drive.Write("Language/Aaa.ini", Shipped(351));
    drive.Write("Language/Zzz.ini", Shipped(351));
    drive.Write("other/Language/Aaa.ini", Shipped(351));
    drive.Write("Language/Mine.ini", Utf16File("[Setting]\r\nLanguage=German\r\n"));
    // Either file is accepted, since which one a search of the folder meets first depends on the
    // directory order.
    const auto ours = [](const std::string& path) {
        return path == "./Language/Aaa.ini" || path == "./Language/Zzz.ini";
    };

    // This file names French too, but lies in the Language folder of another root, so it must not
    // be kept.
    SetLanguageFilePath("./other/Language/Aaa.ini");
    InitLanguage(".", "French");
    EXPECT_TRUE(ours(LanguageFilePath())) << "another camera's file: " << LanguageFilePath();

    SetLanguageFilePath("./Language/Mine.ini");
    InitLanguage(".", "French");
    EXPECT_TRUE(ours(LanguageFilePath())) << "a file naming another language";

    // Both files take a turn as the current one. A plain search would find one of them first
    // anyway; only the other proves that the current file is preferred.
    for (const char* current : {"./Language/Aaa.ini", "./Language/Zzz.ini"}) {
        SetLanguageFilePath(current);
        InitLanguage(".", "French");
        EXPECT_EQ(LanguageFilePath(), current);
    }
    EXPECT_EQ(SettingLanguage(), "French");
}

TEST_F(LanguageDrive, FirstStartLeavesEnglishInTheSettingFile) {
    drive.Write("setting.ini", chineseTemplate);
    InitLanguage(".", "");
    // Compares the whole file, so a leftover of the old value or an added line would fail as well.
    EXPECT_EQ(drive.Read("setting.ini"), "[Setting]\r\nLanguage=English\r\n");
    EXPECT_EQ(LoadText("IDC_PHOTO"), "Photo");
}

// Names of the files written in `folder` while `action` runs, in order: closed after writing,
// or (written whole under a temporary name) renamed into place.
template <typename Action>
std::vector<std::string> FilesWrittenIn(const fs::path& folder, Action action) {
    // Non-blocking, so that the read loop below ends with an error once the queue is empty instead
    // of waiting for more events.
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watch < 0 || ::inotify_add_watch(watch, folder.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO) < 0)
        throw std::runtime_error("inotify unavailable");
    // The watch has to be in place before this call, as inotify reports only what happens after it
    // was added. The events then wait in the queue in the order they occurred.
    action();
    std::vector<std::string> names;
    // The bytes are read as inotify_event structures, so the buffer needs their alignment. One
    // read can return several events.
    alignas(inotify_event) char buffer[64 * 1024];
    for (ssize_t length; (length = ::read(watch, buffer, sizeof buffer)) > 0;) {
        for (ssize_t offset = 0; offset < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
            // A temporary such as ".x" is skipped when it is closed and counted once under its
            // final name when it is renamed. A file written directly counts when it is closed.
            if (event->len > 0 && (event->mask & IN_MOVED_TO || event->name[0] != '.'))
                names.emplace_back(event->name);
            // Events vary in size: `len` covers the name with its padding zeros. With a header of
            // 16 bytes and a `len` of 32, the next event starts 48 bytes further on.
            offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    ::close(watch);
    return names;
}

TEST_F(LanguageDrive, WritesTheNineFilesInTableOrder) {
    drive.Write("setting.ini", chineseTemplate);
    // A watch can't be added to a folder that does not exist, so it is made before the files are
    // written.
    fs::create_directory(drive.Path() / "Language");

    const auto written = FilesWrittenIn(drive.Path() / "Language", [] { InitLanguage(".", ""); });

    // Equality of the lists also fails if a file is written twice or a further one appears.
    EXPECT_EQ(written,
              (std::vector<std::string>{"Multi_English.ini", "Multi_French.ini", "Multi_German.ini",
                                        "Multi_Italian.ini", "Multi_Japanese.ini",
                                        "Multi_Korean.ini", "Multi_Simplified_Chinese.ini",
                                        "Multi_Spanish.ini", "Multi_Traditional_Chinese.ini"}));
}

TEST_F(LanguageDrive, FoldersNamedLikeLanguageFilesAreSkipped) {
    drive.Write("setting.ini", "[Setting]\r\nLanguage=French\r\n");
    fs::create_directories(drive.Path() / "Language" / "Old.ini");
    drive.Write("Language/Multi_French.ini", Shipped(351));

    InitLanguage(".", "");

    EXPECT_EQ(LanguageFilePath(), "./Language/Multi_French.ini");
    // Had the French file been missed, the fallback would have written the English one.
    EXPECT_FALSE(drive.Exists("Language/Multi_English.ini"));
}

// Nothing can be written when a file stands where the language folder belongs; every lookup
// then falls back to "Not found" and nothing fails.
TEST_F(LanguageDrive, UnwritableLanguageFolderLeavesTextsNotFound) {
    drive.Write("setting.ini", chineseTemplate);
    drive.Write("Language", "not a folder");

    InitLanguage(".", "");

    EXPECT_EQ(LanguageFilePath(), "./Language/Multi_English.ini");
    // "setting.ini" lies beside the blocked folder, so the fallback language can still be
    // remembered.
    EXPECT_EQ(SettingLanguage(), "English");
    EXPECT_EQ(LoadText("IDC_PHOTO"), "Not found");
}

TEST_F(LanguageDrive, ReadOnlyDriveWritesNothing) {
    // Replaces all permission bits, leaving nobody the right to write. Read and execute for others
    // let a user who doesn't own the folder still enter and list it.
    fs::permissions(drive.Path(), fs::perms::owner_read | fs::perms::owner_exec |
                                      fs::perms::others_read | fs::perms::others_exec);
    // Comes after the permissions are changed, which takes the owner or root. As a local it also
    // ends before the fixture's `drive` is destroyed.
    const OrdinaryUser user;
    if (!user.Active())
        GTEST_SKIP() << "this run can't act as an ordinary user, and root writes anywhere";

    InitLanguage(".", "");

    // The path is set although no such file exists; the lookup below then finds no text.
    EXPECT_EQ(LanguageFilePath(), "./Language/Multi_English.ini");
    EXPECT_FALSE(drive.Exists("Language"));
    EXPECT_FALSE(drive.Exists("setting.ini"));
    EXPECT_EQ(LoadText("IDC_PHOTO"), "Not found");
}

} // namespace
