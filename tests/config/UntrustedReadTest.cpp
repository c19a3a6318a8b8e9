// SPDX-License-Identifier: GPL-3.0-or-later
// Reads that can't pass for the card's file: a driver that hands a reader zeros, bytes that
// change between two reads, another program half-way through its write, fewer records than a
// moment ago. None of them is taken as the card, and nothing is written while the file reads so.
// Other programs' edits, even those that keep the file's size and times, are never written over.

#include "config/GeneralRecord.h"
#include "config/LockedUpdate.h"
#include "config/SettingCatalogue.h"
#include "config/SettingRecords.h"
#include "tests/config/ConfigTestSupport.h"
#include "tests/support/FileFaults.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <future>
#include <thread>

namespace {

using configtest::configName;
using configtest::Crlf;
using configtest::HeldLines;
using configtest::Lines;
using configtest::LoadedDrive;
using configtest::rec11;
using configtest::rec12;
using configtest::rec13;
using configtest::rec2;

const std::string typical = Crlf(rec11 + "\n" + rec12 + "\n" + rec13 + "\n" + rec2 + "\n");

// A click on a general setting: the window writes record (1,3) with one field changed.
void ClickTvType(ActionConfigFile& store, int tvType) {
    GeneralSettings settings;
    platform::TimeValue date = 0;
    platform::TimeValue time = 0;
    ReadClock(store, settings, date, time);
    settings.tvType = tvType;
    WriteGeneralRecord(settings, store);
}

// Every read of the file layer whose number (1 = the next one) `zeroed` picks hands back its
// bytes as zeros, as fusefat does now and then while another program reads the file.
void ZeroReads(FileFaults& faults, std::function<bool(int read)> zeroed) {
    auto real = faults.Calls().read;
    faults.Calls().read = [real, zeroed = std::move(zeroed), count = 0](int fd, void* buffer,
                                                                        size_t size) mutable {
        const ssize_t got = real(fd, buffer, size);
        if (got > 0 && zeroed(++count))
            std::memset(buffer, 0, static_cast<size_t>(got));
        return got;
    };
}

// ---------------------------------------------------------------------------------------------
// A file that holds something but no record is no card with no records.

struct NoRecordCase {
    const char* name;
    std::string file;
};

void PrintTo(const NoRecordCase& c, std::ostream* out) {
    *out << c.name;
}

class FileWithoutRecord : public testing::TestWithParam<NoRecordCase> {};

TEST_P(FileWithoutRecord, IsAFailedReadAndNeverGetsDefaults) {
    LoadedDrive d(GetParam().file);
    EXPECT_FALSE(d.store.Loaded());
    EXPECT_EQ(d.store.ReadFailure().failure, platform::FileFailure::Unsettled);
    ClickTvType(d.store, 2);
    d.store.RecordToWrite(1, 1);
    d.store.Save();
    EXPECT_EQ(d.OnDisk(), GetParam().file);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FileWithoutRecord,
    testing::Values(NoRecordCase{"zeros", std::string(typical.size(), '\0')},
                    NoRecordCase{"unbracketedRecord", "1,1,1,1,1,0,0,0,0,0,0,0,0,0,]\r\n"},
                    NoRecordCase{"closingBracketFirst", "]1,1,]\r\n"},
                    NoRecordCase{"nulBeforeBracket", std::string("\0[1,1]\r\n", 8)}),
    [](const testing::TestParamInfo<NoRecordCase>& info) { return std::string(info.param.name); });

// A file that truly holds no record gets its defaults.
TEST(FileWithoutRecord, EmptyFileGetsTheRecordsItIsAskedFor) {
    LoadedDrive d("\r\n");
    ASSERT_TRUE(d.store.Loaded());
    d.store.RecordToWrite(1, 1);
    d.store.Save();
    EXPECT_EQ(d.OnDisk(), "[1,1,1,1,1,1,0,0,0,0,0,0,0,0,]\r\n");
}

// ---------------------------------------------------------------------------------------------
// A driver that hands zeros, to a writer that loads the file for one change.

struct ZeroCase {
    const char* name;
    std::function<bool(int read)> zeroed;
    UpdateOutcome outcome;
};

void PrintTo(const ZeroCase& c, std::ostream* out) {
    *out << c.name;
}

class ZeroedReads : public testing::TestWithParam<ZeroCase> {};

TEST_P(ZeroedReads, AreReadAgainAndNeverSavedAsTheCard) {
    TempDrive drive;
    drive.Write(configName, typical);
    UpdateResult result;
    {
        FileFaults faults;
        ZeroReads(faults, GetParam().zeroed);
        result = UpdateActionConfig(
            drive.Path(),
            [](ActionConfigFile& store) { WriteSetting(store, *FindSettingKey("tv-type"), 1); },
            ReadBack::Yes);
    }
    EXPECT_EQ(result.outcome, GetParam().outcome);
    EXPECT_EQ(
        drive.Read(configName),
        GetParam().outcome == UpdateOutcome::Saved
            ? Crlf(rec11 + "\n" + rec12 + "\n[1,3,1,1,1,3,4,7,44,13,5,0,2,1,]\n" + rec2 + "\n")
            : typical);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ZeroedReads,
    testing::Values(ZeroCase{"everyRead", [](int) { return true; }, UpdateOutcome::Unreadable},
                    ZeroCase{"firstReadOnly", [](int read) { return read == 1; },
                             UpdateOutcome::Saved},
                    ZeroCase{"everyOtherRead", [](int read) { return read % 2 == 1; },
                             UpdateOutcome::Unreadable}),
    [](const testing::TestParamInfo<ZeroCase>& info) { return std::string(info.param.name); });

// The window's store, loaded long ago, meets zeros on its next look and its next click.
TEST(ZeroedReadsInTheWindow, ChangeNothingAndTheUserIsTold) {
    LoadedDrive d(typical);
    ASSERT_TRUE(d.store.Loaded());
    {
        FileFaults faults;
        ZeroReads(faults, [](int) { return true; });
        EXPECT_FALSE(d.store.TakeCardChanges());
        ClickTvType(d.store, 1);
    }
    EXPECT_EQ(d.OnDisk(), typical);
    EXPECT_EQ(d.store.FirstSaveFailure(), platform::FileFailure::Unsettled);
    EXPECT_EQ(d.store.TakeFailureToTell(), platform::FileFailure::Unsettled) << "news to tell";
    EXPECT_EQ(HeldLines(d.store).size(), 4u) << "the held records stay";

    ClickTvType(d.store, 1);
    EXPECT_EQ(d.OnDisk(),
              Crlf(rec11 + "\n" + rec12 + "\n[1,3,1,1,1,3,4,7,44,13,5,0,2,1,]\n" + rec2 + "\n"));
}

// ---------------------------------------------------------------------------------------------
// Other programs' writes.

// Fewer records than a moment ago are taken once they stay so: another program may drop one.
TEST(ForeignWrite, WithFewerRecordsIsTakenOnceItStaysSo) {
    LoadedDrive d(typical);
    d.drive.Write(configName, Crlf(rec11 + "\n" + rec13 + "\n"));
    EXPECT_TRUE(d.store.TakeCardChanges());
    EXPECT_EQ(HeldLines(d.store), (Lines{rec11 + "\n", rec13 + "\n"}));
}

// Another program writes the file slowly: it empties it, writes a part, waits, writes the rest.
class SlowForeignWriter {
public:
    SlowForeignWriter(const std::filesystem::path& file, std::string text, std::size_t part)
        : writer([this, file, text = std::move(text), part] {
              const int fd = ::open(file.c_str(), O_WRONLY | O_TRUNC);
              const bool first = fd >= 0 && ::write(fd, text.data(), part) == ssize_t(part);
              partWritten.set_value();
              finish.get_future().wait();
              const bool rest = first && ::write(fd, text.data() + part, text.size() - part) ==
                                             ssize_t(text.size() - part);
              ok = rest && ::close(fd) == 0;
          }) {
        partWritten.get_future().wait();
    }
    // Lets the writer write the rest; true when all of it went.
    bool Finish() {
        finish.set_value();
        writer.join();
        return ok;
    }

private:
    std::promise<void> partWritten;
    std::promise<void> finish;
    std::atomic<bool> ok = false;
    std::thread writer;
};

struct SlowWriteCase {
    const char* name;
    std::size_t part; // bytes of the foreign text on the card when the user clicks
};

void PrintTo(const SlowWriteCase& c, std::ostream* out) {
    *out << c.name;
}

class ClickDuringASlowWrite : public testing::TestWithParam<SlowWriteCase> {};

TEST_P(ClickDuringASlowWrite, SavesNothingOfTheHalfItRead) {
    LoadedDrive d(typical);
    const std::string foreign =
        Crlf(rec11 + "\n" + rec12 + "\n[1,3,2,3,1,3,4,7,44,13,5,0,2,1,]\n" + rec2 + "\n");
    SlowForeignWriter writer(d.drive.Path() / configName, foreign, GetParam().part);

    ClickTvType(d.store, 1);

    ASSERT_TRUE(writer.Finish());
    EXPECT_EQ(d.OnDisk(), foreign);
    EXPECT_EQ(d.store.FirstSaveFailure(), platform::FileFailure::Unsettled);
    EXPECT_TRUE(d.store.TakeCardChanges());
    EXPECT_EQ(HeldLines(d.store)[2], "[1,3,2,3,1,3,4,7,44,13,5,0,2,1,]\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, ClickDuringASlowWrite,
                         testing::Values(SlowWriteCase{"emptied", 0},
                                         SlowWriteCase{"cutInsideTheClock", 70},
                                         SlowWriteCase{"cutInsideTheLastRecord", 110}),
                         [](const testing::TestParamInfo<SlowWriteCase>& info) {
                             return std::string(info.param.name);
                         });

// Edits that keep the file's size, and its times put back as `touch -r` or `cp -p` do.
struct EditCase {
    const char* name;
    bool timesRestored;
    bool lookedFirst; // the window looked for changes before the click, as it does
};

void PrintTo(const EditCase& c, std::ostream* out) {
    *out << c.name;
}

class ForeignEdit : public testing::TestWithParam<EditCase> {};

TEST_P(ForeignEdit, IsNeverWrittenOver) {
    LoadedDrive d(typical);
    const std::filesystem::path file = d.drive.Path() / configName;
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    // Auto power off 1 → 3, same size, written in place.
    std::string edited = typical;
    edited.replace(edited.find("[1,3,2,1,"), 9, "[1,3,2,3,");
    const int fd = ::open(file.c_str(), O_WRONLY);
    ASSERT_EQ(::pwrite(fd, edited.data(), edited.size(), 0), ssize_t(edited.size()));
    if (GetParam().timesRestored) {
        const timespec times[2] = {before.st_atim, before.st_mtim};
        ASSERT_EQ(::futimens(fd, times), 0);
    }
    ::close(fd);

    if (GetParam().lookedFirst) {
        EXPECT_TRUE(d.store.TakeCardChanges());
    }
    ClickTvType(d.store, 1);

    if (GetParam().lookedFirst) {
        EXPECT_NE(d.OnDisk().find("[1,3,1,3,"), std::string::npos)
            << "the click lands beside the edit";
    } else {
        EXPECT_EQ(d.OnDisk(), edited) << "a click on lines read before the edit writes nothing";
        EXPECT_EQ(d.store.FirstSaveFailure(), platform::FileFailure::ChangedElsewhere);
        EXPECT_EQ(HeldLines(d.store), HeldLines(LoadedDrive(edited).store));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ForeignEdit,
                         testing::Values(EditCase{"sameSize", false, true},
                                         EditCase{"sameSizeTimesRestored", true, true},
                                         EditCase{"sameSizeNotLookedFor", false, false}),
                         [](const testing::TestParamInfo<EditCase>& info) {
                             return std::string(info.param.name);
                         });

// ---------------------------------------------------------------------------------------------
// A byte order mark, as some editors save, hides no record and stays where it was.

TEST(ByteOrderMark, IsKeptWhenTheFileIsWrittenBack) {
    const std::string mark = "\xEF\xBB\xBF";
    TempDrive drive;
    drive.Write(configName, mark + typical);
    const UpdateResult result = UpdateActionConfig(
        drive.Path(),
        [](ActionConfigFile& store) { WriteSetting(store, *FindSettingKey("tv-type"), 1); },
        ReadBack::Yes);
    EXPECT_EQ(result.outcome, UpdateOutcome::Saved);
    EXPECT_EQ(
        drive.Read(configName),
        mark + Crlf(rec11 + "\n" + rec12 + "\n[1,3,1,1,1,3,4,7,44,13,5,0,2,1,]\n" + rec2 + "\n"));
}

} // namespace
