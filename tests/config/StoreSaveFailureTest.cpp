// SPDX-License-Identifier: GPL-3.0-or-later
// What the store does when a save fails: it holds the card's lines again, tells the user once
// per kind of failure until a save succeeds, and lets the pages reload without saving in a loop.

#include "config/ActionConfigFile.h"
#include "config/ConfigRecord.h"
#include "config/GeneralRecord.h"
#include "config/RecordOperations.h"
#include "config/SaveFailureText.h"
#include "i18n/LanguageFiles.h"
#include "i18n/ProgramTexts.h"
#include "platform/Resources.h"
#include "tests/config/ConfigTestSupport.h"
#include "tests/support/FileFaults.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using configtest::HeldLines;
using configtest::Lines;
using configtest::LoadedDrive;
using configtest::rec11;
using configtest::rec12;
using configtest::rec13;
using configtest::rec2;
using platform::FileFailure;

// The held form of the typical fixture: each line ends in LF alone, while the file on the card has
// CR LF.
const Lines typicalLines{rec11 + "\n", rec12 + "\n", rec13 + "\n", rec2 + "\n"};

TEST(StoreSaveFailure, HeldLinesGoBackToTheCardAndThePagesReload) {
    LoadedDrive d(configtest::Fixture("typical.ActionConfig"));
    int reloads = 0;
    d.store.SetReloadHandler([&] {
        ++reloads;
        EXPECT_EQ(HeldLines(d.store), typicalLines);
        // A page writes back what it shows while it reloads; that must not start another round.
        GeneralSettings settings;
        platform::TimeValue clock = 0;
        ReadClock(d.store, settings, clock, clock);
        WriteGeneralRecord(settings, d.store);
    });
    FileFaults faults;
    faults.FailRename(ENODEV);
    RecordValues values{1, 1, 4, 3, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    FormatRecord(values, d.store.RecordToWrite(1, 1));
    EXPECT_EQ(d.store.Save().failure, FileFailure::Disconnected);
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(HeldLines(d.store), typicalLines);
    EXPECT_EQ(d.OnDisk(), configtest::Fixture("typical.ActionConfig"));
}

// Each kind of failure is news once, until a save succeeds; the store itself shows nothing.
TEST(StoreSaveFailure, EachKindOfFailureIsToldOnceUntilASaveSucceeds) {
    LoadedDrive d(configtest::Fixture("typical.ActionConfig"));
    FileFaults faults;
    GeneralSettings settings{2, 3, 1, 1, 2, 1}; // as in the file
    const auto change = [&](int tvType) {
        settings.tvType = tvType;
        WriteGeneralRecord(settings, d.store);
        return d.store.TakeFailureToTell();
    };
    faults.FailOpen(".new-", EROFS);
    EXPECT_EQ(change(1), FileFailure::ReadOnly);
    EXPECT_EQ(change(3), FileFailure::None);
    platform::RestoreFileCalls();
    faults.FailWritesAfter(10, ENOSPC);
    EXPECT_EQ(change(1), FileFailure::NoSpace);

    platform::RestoreFileCalls();
    EXPECT_EQ(change(1), FileFailure::None);
    EXPECT_EQ(d.OnDisk(), configtest::Crlf(rec11 + "\n" + rec12 + "\n" +
                                           "[1,3,1,1,1,3,4,7,44,13,5,0,2,1,]\n" + rec2 + "\n"));
    faults.FailOpen(".new-", EROFS);
    EXPECT_EQ(change(2), FileFailure::ReadOnly);
    EXPECT_TRUE(d.boxes.ShownBoxes().empty());
}

// A language's text for `key` as its shipped file's source has it; empty when it has none.
std::string SourceText(std::string_view fileName, std::string_view key) {
    std::ifstream in(std::filesystem::path(LANGUAGE_SOURCES) / fileName);
    // With the "=" included, a key that is only the beginning of a longer key does not match.
    const std::string prefix = std::string(key) + "=";
    for (std::string line; std::getline(in, line);)
        if (line.starts_with(prefix))
            return line.substr(prefix.size());
    return "";
}

struct FailureCause {
    const char* key;
    // A plain function pointer takes only lambdas without captures, so the faults and the drive
    // are passed in.
    void (*cause)(FileFaults&, const TempDrive&);
};

const FailureCause failureCauses[] = {
    {"MSG_SAVE_READ_ONLY", [](FileFaults& f, const TempDrive&) { f.FailOpen(".new-", EROFS); }},
    {"MSG_SAVE_CARD_FULL", [](FileFaults& f, const TempDrive&) { f.FailWritesAfter(10, ENOSPC); }},
    {"MSG_SAVE_DISCONNECTED", [](FileFaults& f, const TempDrive&) { f.FailRename(ENODEV); }},
    {"MSG_SAVE_NOT_A_FILE",
     [](FileFaults&, const TempDrive& drive) {
         std::filesystem::remove(drive.Path() / configtest::configName);
         std::filesystem::create_directory(drive.Path() / configtest::configName);
     }},
    // Another program saved a record meanwhile: the card's text is shown, nothing written.
    {"MSG_SAVE_CHANGED_ELSEWHERE",
     [](FileFaults&, const TempDrive& drive) {
         std::filesystem::remove_all(drive.Path() / configtest::configName);
         std::ofstream(drive.Path() / configtest::configName, std::ios::binary)
             << configtest::Fixture("typical.ActionConfig") << "[9,9,1,1,1,1,0,]\r\n";
     }},
    // Zeros that stay zeros, as a card driver may hand a reader: no read to write over.
    {"MSG_SAVE_UNSETTLED",
     [](FileFaults&, const TempDrive& drive) {
         std::ofstream(drive.Path() / configtest::configName, std::ios::binary | std::ios::trunc)
             << std::string(64, '\0');
     }},
};

class SaveFailureLanguage : public testing::TestWithParam<BuiltInLanguageFile> {
protected:
    // The language path outlives a single test, so it is reset here, which also happens when an
    // ASSERT leaves the test body early.
    ~SaveFailureLanguage() override { SetLanguageFilePath(""); }
};

// The language file on the card, as the program writes it out, gives the message its words.
TEST_P(SaveFailureLanguage, EveryReasonIsToldInTheCurrentLanguage) {
    LoadedDrive d(configtest::Fixture("typical.ActionConfig"));
    const std::string fileName(GetParam().fileName);
    d.drive.Write("Language/" + fileName,
                  platform::LoadResource("OWNER_DATA", GetParam().resourceNumber).value_or(""));
    SetLanguageFilePath("./Language/" + fileName);

    std::vector<std::string> told;
    for (const FailureCause& failure : failureCauses) {
        FileFaults faults;
        failure.cause(faults, d.drive);
        GeneralSettings settings{1, 3, 1, 1, 2, 1}; // TV type changed from the file's 2
        WriteGeneralRecord(settings, d.store);
        told.push_back(SaveFailureText(d.store.TakeFailureToTell()));
    }

    for (std::size_t i = 0; i < std::size(failureCauses); ++i) {
        const char* key = failureCauses[i].key;
        const std::string text = SourceText(fileName, key);
        ASSERT_FALSE(text.empty()) << key << " missing in " << fileName;
        EXPECT_EQ(told[i], text) << key;
        if (fileName != "Multi_English.ini") {
            EXPECT_NE(text, SourceText("Multi_English.ini", key)) << key << " not translated";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, SaveFailureLanguage, testing::ValuesIn(BuiltInLanguageFiles),
                         [](const testing::TestParamInfo<BuiltInLanguageFile>& info) {
                             // "Multi_English.ini" becomes "English": googletest allows only
                             // letters, digits and underscores in these names, so the dot and what
                             // follows must go.
                             std::string name(info.param.fileName.substr(6)); // after "Multi_"
                             return name.substr(0, name.find('.'));
                         });

} // namespace
