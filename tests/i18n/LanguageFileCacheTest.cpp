// SPDX-License-Identifier: GPL-3.0-or-later
#include "i18n/LanguageFileCache.h"
#include "i18n/ProgramTexts.h"
#include "i18n/TextLookup.h"
#include "platform/TextEncoding.h"
#include "tests/support/TempDrive.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string Utf16File(std::string_view utf8) {
    return "\xFF\xFE" + platform::EncodeUtf16Le(platform::Utf8ToUtf16(utf8));
}

// What happens to the language file between two lookups of the same key, and what the second
// lookup must give.
struct ChangeCase {
    const char* name;
    std::function<void(TempDrive&, const fs::path&)> change;
    const char* expected;
};

void PrintTo(const ChangeCase& c, std::ostream* out) {
    *out << c.name;
}

void Rewrite(TempDrive& drive, const char* text) {
    drive.Write("Language/Test.ini", Utf16File(std::string("[String]\r\nK=") + text));
}

// Rewrites the file, then gives it back the modification time it had.
void RewriteKeepingTime(TempDrive& drive, const fs::path& file, const char* text) {
    const auto time = fs::last_write_time(file);
    Rewrite(drive, text);
    fs::last_write_time(file, time);
}

class LanguageFileChange : public testing::TestWithParam<ChangeCase> {};

TEST_P(LanguageFileChange, DecidesWhetherTheFileIsReadAgain) {
    TempDrive drive;
    Rewrite(drive, "first");
    const fs::path file = fs::current_path() / "Language/Test.ini";
    // Written an hour ago: the file has settled and may be kept.
    fs::last_write_time(file, fs::file_time_type::clock::now() - 1h);
    SetLanguageFilePath("./Language/Test.ini");
    ASSERT_EQ(LoadText("K"), "first");

    GetParam().change(drive, file);

    EXPECT_EQ(LoadText("K"), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageFileChange,
    testing::Values(
        // Same size and time: the texts read before are used, the file is not read again.
        ChangeCase{"sameSizeAndTime",
                   [](TempDrive& d, const fs::path& f) { RewriteKeepingTime(d, f, "other"); },
                   "first"},
        ChangeCase{"newTime",
                   [](TempDrive& d, const fs::path& f) {
                       RewriteKeepingTime(d, f, "other");
                       fs::last_write_time(f, fs::last_write_time(f) + 10s);
                   },
                   "other"},
        ChangeCase{"newSize",
                   [](TempDrive& d, const fs::path& f) { RewriteKeepingTime(d, f, "longer"); },
                   "longer"},
        ChangeCase{"replacedByAnotherFile",
                   [](TempDrive& d, const fs::path& f) {
                       const auto time = fs::last_write_time(f);
                       d.Write("Language/New.ini", Utf16File("[String]\r\nK=other"));
                       fs::last_write_time(fs::current_path() / "Language/New.ini", time);
                       fs::rename(fs::current_path() / "Language/New.ini", f);
                   },
                   "other"},
        ChangeCase{"removed", [](TempDrive&, const fs::path& f) { fs::remove(f); }, "Not found"}),
    [](const testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

// A file changed within the last moments may change again without its time moving (FAT keeps
// times in steps of two seconds), so its texts are not kept.
TEST(LanguageFileFresh, IsReadAgainEvenWithSameSizeAndTime) {
    TempDrive drive;
    Rewrite(drive, "first");
    const fs::path file = fs::current_path() / "Language/Test.ini";
    SetLanguageFilePath("./Language/Test.ini");
    ASSERT_EQ(LoadText("K"), "first");

    RewriteKeepingTime(drive, file, "other");

    EXPECT_EQ(LoadText("K"), "other");
}

// Texts held for a file just written with them answer, unread, while the file is too new to be
// trusted by its stamp; then the file does, with whatever it holds by then.
TEST(LanguageFileJustWritten, AnswersFromTheHeldTextsUntilItHasSettled) {
    TempDrive drive;
    Rewrite(drive, "written");
    SetLanguageFilePath("./Language/Test.ini");
    HoldLanguageTexts("./Language/Test.ini", Utf16File("[String]\r\nK=written"));
    KeepHeldLanguageTextsUntilSettled();
    Rewrite(drive, "changed by another program");

    const std::string held = LoadText("K");
    std::this_thread::sleep_for(2100ms);
    const std::string settled = LoadText("K");
    ForgetHeldLanguageTexts();

    EXPECT_EQ(held, "written");
    EXPECT_EQ(settled, "changed by another program");
}

TEST(LanguageFileSwitch, GivesTheTextsOfTheNewFileAndBack) {
    TempDrive drive;
    drive.Write("a.ini", Utf16File("[String]\r\nK=first\r\nk=second of equal keys"));
    drive.Write("b.ini", Utf16File("[Setting]\r\nK=setting\r\n[String]\r\nk=second"));
    for (const char* name : {"a.ini", "b.ini"})
        fs::last_write_time(fs::current_path() / name, fs::file_time_type::clock::now() - 1h);

    for (int round = 0; round < 2; ++round) {
        SetLanguageFilePath("./a.ini");
        EXPECT_EQ(LoadText("k"), "first");
        SetLanguageFilePath("./b.ini");
        EXPECT_EQ(LoadText("K"), "second");
        EXPECT_EQ(LoadText("MISSING"), "Not found");
    }
}

// Inside a batch the file is looked at once: a change made meanwhile shows only once the
// outermost batch has ended, for a settled file as for one written moments ago.
struct BatchCase {
    const char* name;
    bool settled;
};

void PrintTo(const BatchCase& c, std::ostream* out) {
    *out << c.name;
}

class LanguageTextBatchLook : public testing::TestWithParam<BatchCase> {};

TEST_P(LanguageTextBatchLook, TrustsTheFileUntilTheOutermostBatchEnds) {
    TempDrive drive;
    Rewrite(drive, "first");
    const fs::path file = fs::current_path() / "Language/Test.ini";
    if (GetParam().settled)
        fs::last_write_time(file, fs::file_time_type::clock::now() - 1h);
    SetLanguageFilePath("./Language/Test.ini");
    {
        const LanguageTextBatch outer;
        ASSERT_EQ(LoadText("K"), "first");
        Rewrite(drive, "longer");
        {
            const LanguageTextBatch inner;
            EXPECT_EQ(LoadText("K"), "first");
        }
        EXPECT_EQ(LoadText("K"), "first");
    }
    EXPECT_EQ(LoadText("K"), "longer");
}

INSTANTIATE_TEST_SUITE_P(Files, LanguageTextBatchLook,
                         testing::Values(BatchCase{"settled", true}, BatchCase{"fresh", false}),
                         [](const testing::TestParamInfo<BatchCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(LanguageTextBatchSwitch, GivesTheNewFilesTextsInsideTheBatch) {
    TempDrive drive;
    drive.Write("a.ini", Utf16File("[String]\r\nK=first"));
    drive.Write("b.ini", Utf16File("[String]\r\nK=second"));
    const LanguageTextBatch batch;
    SetLanguageFilePath("./a.ini");
    EXPECT_EQ(LoadText("K"), "first");
    SetLanguageFilePath("./b.ini");
    EXPECT_EQ(LoadText("K"), "second");
}

} // namespace
