// SPDX-License-Identifier: GPL-3.0-or-later
#include "firmware/TransferProgress.h"
#include "tests/firmware/FirmwareTestSupport.h"

#include <QString>

#include <filesystem>

#include <gtest/gtest.h>

namespace {

using namespace firmwaretest;

// Reports byte counts to a TransferProgress and compares the text it builds with the texts its
// owner was given to show. The wording comes from the language file on the test drive, which some
// tests replace or break first. The callback keeps working for the recording owner it was given,
// so the owner is declared before it and outlives it.
class ProgressReport : public testing::Test {
protected:
    LanguageDrive language;
    RecordingOwner owner;
    TransferProgress callback{&owner};
};

TEST_F(ProgressReport, KnownTotalIsShownAsTransferredOfTotal) {
    // 1.2 MB is 1,258,291.2 bytes, so this total is the first whole count that reads 1.20 even if
    // the digits were cut and not rounded.
    EXPECT_TRUE(callback.OnProgress(532 * 1024, 1'258'292));

    EXPECT_EQ(callback.ProgressText(), "Downloaded 532 KB/1.20 MB");
    EXPECT_EQ(owner.Texts(), std::vector<std::string>{"Downloaded 532 KB/1.20 MB"});
}

TEST_F(ProgressReport, UnknownTotalIsWrittenButNotShown) {
    // A total of 0 stands for an unknown size.
    EXPECT_TRUE(callback.OnProgress(532 * 1024, 0));

    EXPECT_EQ(callback.ProgressText(), "Downloaded 532 KB (total size unknown)");
    EXPECT_TRUE(owner.Texts().empty());
}

TEST_F(ProgressReport, StopRequestEndsTheTransferAtTheNextReportWithoutShowingIt) {
    EXPECT_TRUE(callback.OnProgress(1, 10));
    owner.cancelRequested = 1;

    EXPECT_FALSE(callback.OnProgress(5, 10));
    // The stop holds for an unknown total as well.
    EXPECT_FALSE(callback.OnProgress(0, 0));

    EXPECT_EQ(owner.Texts(), std::vector<std::string>{"Downloaded 1 bytes/10 bytes"});
}

TEST_F(ProgressReport, UnreadableLanguageFileSkipsTheReportAndTheTransferGoesOn) {
    // A directory in place of the file: reading it fails with an error, as on a card that went
    // away mid-read.
    std::filesystem::remove("Language/Multi_English.ini");
    std::filesystem::create_directory("Language/Multi_English.ini");

    EXPECT_TRUE(callback.OnProgress(1, 10));

    EXPECT_TRUE(owner.Texts().empty());
}

TEST_F(ProgressReport, TranslationIsTakenLiterally) {
    // The percent signs would be read as placeholders if the translation were used as a format
    // string.
    language.UseLanguage("MSG_DOWNLOADED=100% %s %d geladen\r\n");

    callback.OnProgress(2048, 4096);

    EXPECT_EQ(owner.Texts(), std::vector<std::string>{"100% %s %d geladen 2.00 KB/4.00 KB"});
}

TEST_F(ProgressReport, TextIsCutTo255Utf16Units) {
    // 250 letters of two UTF-8 bytes each but one UTF-16 unit.
    std::string word;
    for (int i = 0; i < 250; ++i)
        word += "\xC3\xA4";
    language.UseLanguage("MSG_DOWNLOADED=" + word + "\r\n");

    callback.OnProgress(2048, 4096);

    ASSERT_EQ(owner.Texts().size(), 1u);
    const QString shown = QString::fromStdString(owner.Texts().front());
    // 250 letters and the five units of " 2.00" make 255. The letters alone take 500 bytes, so a
    // limit counted in bytes would cut inside the word.
    EXPECT_EQ(shown.size(), 255);
    EXPECT_EQ(shown, QString::fromStdString(word + " 2.00"));
}

} // namespace
