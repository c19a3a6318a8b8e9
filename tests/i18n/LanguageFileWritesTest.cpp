// SPDX-License-Identifier: GPL-3.0-or-later
// What start-up and a language change write to the card: a first start writes each file once
// and flushes each folder once, when asked to once its window shows; a start on a card that
// holds everything writes and flushes nothing; a language change rewrites the settings file
// alone.

#include "i18n/LanguageFileCache.h"
#include "i18n/LanguageFiles.h"
#include "i18n/ProgramTexts.h"
#include "i18n/TextLookup.h"
#include "platform/FileCalls.h"
#include "platform/Resources.h"
#include "platform/TextEncoding.h"
#include "tests/support/FileCallCounts.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/TempDrive.h"

#include <gtest/gtest.h>

#include <fcntl.h>

#include <cerrno>
#include <map>
#include <string>

namespace {

using Written = std::map<std::string, int>;

// The settings template the program writes out when "setting.ini" is missing.
constexpr int settingsTemplate = 282;

std::string Shipped(int resource) {
    return platform::LoadResource("OWNER_DATA", resource).value_or("");
}

class LanguageFileWrites : public testing::Test {
protected:
    void SetUp() override { SetLanguageFilePath(""); }

    // Start-up's language on the camera, its first start's files written at once rather than
    // once a window has shown.
    static void StartUp() {
        ChooseLanguageAtStart(".", settingsTemplate);
        WritePendingLanguageFiles();
    }

    static Written AllFilesOnce() {
        Written all{{"setting.ini", 1}};
        for (const auto& file : BuiltInLanguageFiles)
            all.emplace(file.fileName, 1);
        return all;
    }

    TempDrive drive;
};

TEST_F(LanguageFileWrites, FirstStartWritesEachFileOnceAndFlushesEachFolderOnce) {
    FileCallCounts counts;
    StartUp();

    EXPECT_EQ(counts.Written(), AllFilesOnce());
    EXPECT_EQ(counts.WrittenAsNew(), AllFilesOnce()) << "none may replace a file made meanwhile";
    EXPECT_EQ(counts.FileFlushes(), 10);
    EXPECT_EQ(counts.FolderFlushes(), 2) << "the card's root and its Language folder";
    // Each temporary once and each folder for its flush ("Language" also for its attribute,
    // before it is made), "setting.ini" by the read that finds it missing; nothing is read, no
    // old file looked into.
    std::map<std::string, int> opened{{".", 1}, {"Language", 2}, {"setting.ini", 1}};
    for (const auto& [name, times] : counts.Opened())
        if (name.starts_with(".") && name.find(".new-") != std::string::npos)
            opened.emplace(name, times);
    EXPECT_EQ(opened.size(), 13u) << "one temporary for each of the ten files";
    EXPECT_EQ(counts.Opened(), opened);
    EXPECT_EQ(counts.Reads(), 0);
    EXPECT_EQ(counts.Writes(), 10);
    EXPECT_EQ(drive.Read("setting.ini"), "[Setting]\r\nLanguage=English\r\n");
    for (const auto& file : BuiltInLanguageFiles)
        EXPECT_EQ(drive.Read(std::filesystem::path("Language") / file.fileName),
                  Shipped(file.resourceNumber))
            << file.fileName;
    EXPECT_EQ(LanguageFilePath(), "./Language/Multi_English.ini");
}

// The window of a first start shows before its files are on the card: their texts come from
// memory until the files are written, all in one batch, once.
TEST_F(LanguageFileWrites, FirstStartWritesItsFilesWhenAskedAndShowsTheirTextsMeanwhile) {
    FileCallCounts counts;
    ChooseLanguageAtStart(".", settingsTemplate);

    EXPECT_EQ(counts.Written(), Written{});
    EXPECT_FALSE(drive.Exists("setting.ini"));
    EXPECT_FALSE(drive.Exists("Language/Multi_English.ini"));
    EXPECT_EQ(LanguageFilePath(), "./Language/Multi_English.ini");
    EXPECT_EQ(CurrentLanguageName(), "English");
    EXPECT_EQ(LoadText("MSG_CHECK"), "Check");

    WritePendingLanguageFiles();
    WritePendingLanguageFiles();

    EXPECT_EQ(counts.Written(), AllFilesOnce());
    EXPECT_EQ(counts.FolderFlushes(), 2);
    EXPECT_EQ(drive.Read("Language/Multi_English.ini"), Shipped(350));
    EXPECT_EQ(drive.Read("setting.ini"), "[Setting]\r\nLanguage=English\r\n");
    EXPECT_EQ(LoadText("MSG_CHECK"), "Check");
}

// A language chosen while a first start's files wait finds the folder whole: they go first.
TEST_F(LanguageFileWrites, AChoiceWhileFilesWaitWritesThemFirst) {
    ChooseLanguageAtStart(".", settingsTemplate);

    InitLanguage(".", "French");

    EXPECT_EQ(LanguageFilePath(), "./Language/Multi_French.ini");
    EXPECT_EQ(CurrentLanguageName(), "French");
    EXPECT_EQ(LoadText("MSG_CHECK"), "V\xC3\xA9rifier");
    EXPECT_EQ(drive.Read("Language/Multi_English.ini"), Shipped(350));
    EXPECT_EQ(drive.Read("setting.ini"), "[Setting]\r\nLanguage=French\r\n");
}

// A card that refuses the files (write-protected) leaves the window in the language it shows.
TEST_F(LanguageFileWrites, ACardRefusingTheFilesKeepsTheirTextsShown) {
    ChooseLanguageAtStart(".", settingsTemplate);
    platform::CurrentFileCalls().rename = [](const char*, const char*, unsigned int) {
        errno = EROFS;
        return -1;
    };
    WritePendingLanguageFiles();
    platform::RestoreFileCalls();

    EXPECT_FALSE(drive.Exists("Language/Multi_English.ini"));
    EXPECT_FALSE(drive.Exists("setting.ini"));
    EXPECT_EQ(LoadText("MSG_CHECK"), "Check");
    ForgetHeldLanguageTexts();
}

// A full card takes some of the files: those it refused are named, once, and only those.
TEST_F(LanguageFileWrites, AFullCardNamesTheFilesItRefused) {
    drive.Write("ActionConfig", "[1,1,1,1,1,0,0,0,0,0,0,0,0,0,]\r\n");
    ChooseLanguageAtStart(".", settingsTemplate);
    MessageBoxRecorder boxes;
    auto realOpen = platform::CurrentFileCalls().open;
    platform::CurrentFileCalls().open = [realOpen](const char* path, int flags, mode_t mode) {
        const std::string name = path;
        if ((flags & O_CREAT) && (name.find("Multi_Korean") != std::string::npos ||
                                  name.find("Multi_Spanish") != std::string::npos)) {
            errno = ENOSPC;
            return -1;
        }
        return realOpen(path, flags, mode);
    };
    WritePendingLanguageFiles();
    platform::RestoreFileCalls();

    EXPECT_TRUE(drive.Exists("Language/Multi_German.ini"));
    EXPECT_FALSE(drive.Exists("Language/Multi_Korean.ini"));
    ASSERT_EQ(boxes.ShownBoxes().size(), 1u);
    EXPECT_EQ(boxes.ShownBoxes()[0].text, "The camera's card is full: Language/Multi_Korean.ini, "
                                          "Language/Multi_Spanish.ini could not be written on it.");
    ForgetHeldLanguageTexts();
}

TEST_F(LanguageFileWrites, StartOnACompleteCardWritesAndFlushesNothing) {
    StartUp();
    const std::string settings = drive.Read("setting.ini");
    FileCallCounts counts;

    // Start-up, then the general page taking the language it shows.
    StartUp();
    InitLanguage(".", "English");

    EXPECT_EQ(counts.Written(), Written{});
    EXPECT_EQ(counts.FileFlushes(), 0);
    EXPECT_EQ(counts.FolderFlushes(), 0);
    EXPECT_EQ(drive.Read("setting.ini"), settings);
}

// A language file of the template's own language: the settings file comes from the template,
// whole, in one write, and no language file is written.
TEST_F(LanguageFileWrites, TemplateLanguageFoundWritesTheTemplateOnce) {
    const std::string chinese =
        "\xFF\xFE" +
        platform::EncodeUtf16Le(platform::Utf8ToUtf16("[Setting]\r\nLanguage=Chinese\r\n"));
    drive.Write("Language/Chinese.ini", chinese);
    FileCallCounts counts;

    StartUp();

    EXPECT_EQ(counts.Written(), (Written{{"setting.ini", 1}}));
    EXPECT_EQ(counts.FolderFlushes(), 1);
    EXPECT_EQ(drive.Read("setting.ini"), Shipped(settingsTemplate));
    EXPECT_EQ(LanguageFilePath(), "./Language/Chinese.ini");
}

TEST_F(LanguageFileWrites, LanguageChangeRewritesTheSettingsFileAlone) {
    StartUp();
    FileCallCounts counts;

    InitLanguage(".", "German");

    EXPECT_EQ(counts.Written(), (Written{{"setting.ini", 1}}));
    EXPECT_EQ(counts.FileFlushes(), 1);
    EXPECT_EQ(counts.FolderFlushes(), 1);
    EXPECT_EQ(drive.Read("setting.ini"), "[Setting]\r\nLanguage=German\r\n");
}

} // namespace
