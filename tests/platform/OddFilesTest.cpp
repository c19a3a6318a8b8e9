// SPDX-License-Identifier: GPL-3.0-or-later
// Whatever stands where a file is expected (a FIFO, a socket, a device, a link leading off the
// drive, a folder, a file far too big), every call that opens it ends at once, fails as it
// should and changes nothing on the drive.

#include "tests/support/OddFiles.h"
#include "platform/FileSystem.h"
#include "platform/ProfileFile.h"
#include "platform/SafeFile.h"
#include "tests/support/Deadline.h"
#include "tests/support/TempDrive.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <tuple>

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

struct FileCall {
    const char* name;
    // True when the call did what it must with the odd file at `path`.
    std::function<bool(const fs::path& path)> behavesWell;
};

const FileCall fileCalls[] = {
    {"ReadWholeFile",
     [](const fs::path& path) {
         std::string bytes;
         return !platform::ReadWholeFile(path, bytes) && bytes.empty();
     }},
    {"CanOpenForReading", [](const fs::path& path) { return !platform::CanOpenForReading(path); }},
    {"SetHiddenAttribute",
     [](const fs::path& path) {
         // Off FAT nothing can be set; the call must merely come back.
         platform::SetHiddenAttribute(path);
         platform::HasHiddenAttribute(path);
         return true;
     }},
    {"ReadProfileString",
     [](const fs::path& path) {
         return platform::ReadProfileString(path, "Setting", "Language", "fallback") == "fallback";
     }},
    {"WriteProfileString",
     [](const fs::path& path) {
         return !platform::WriteProfileString(path, "Setting", "Language", "German");
     }},
};

const OddFile oddFiles[] = {OddFile::Fifo,   OddFile::Socket,          OddFile::Device,
                            OddFile::Folder, OddFile::LinkOffTheDrive, OddFile::OverSize};

class OddFileAtAPath : public testing::TestWithParam<std::tuple<OddFile, int>> {};

TEST_P(OddFileAtAPath, CallEndsAtOnceAndLeavesTheDriveAsItWas) {
    const auto [kind, callIndex] = GetParam();
    const FileCall& call = fileCalls[callIndex];
    TempDrive drive;
    TempDrive outside;
    const fs::path path = drive.Path() / "ActionConfig";
    if (!MakeOddFile(kind, path, outside.Path()))
        GTEST_SKIP() << "this machine can't make a " << NameOf(kind) << " (a device needs root)";
    const auto before = SnapshotOf(drive.Path());
    const auto outsideBefore = SnapshotOf(outside.Path());

    const auto status = RunWithin(5s, [&] { return call.behavesWell(path) ? 0 : 1; });

    ASSERT_TRUE(status) << call.name << " hung or died on a " << NameOf(kind);
    EXPECT_EQ(*status, 0) << call.name << " did not refuse a " << NameOf(kind);
    EXPECT_EQ(SnapshotOf(drive.Path()), before);
    EXPECT_EQ(SnapshotOf(outside.Path()), outsideBefore);
}

INSTANTIATE_TEST_SUITE_P(Table, OddFileAtAPath,
                         testing::Combine(testing::ValuesIn(oddFiles),
                                          testing::Range(0,
                                                         static_cast<int>(std::size(fileCalls)))),
                         [](const testing::TestParamInfo<std::tuple<OddFile, int>>& info) {
                             return std::string(NameOf(std::get<0>(info.param))) + "_" +
                                    fileCalls[std::get<1>(info.param)].name;
                         });

// A file just at the limit is read whole; one byte more is refused without being held.
TEST(FileSizeLimit, FileAtTheLimitIsReadAndOneByteMoreIsRefused) {
    TempDrive drive;
    drive.Write("limit", std::string(platform::maxCardFileBytes, 'x'));
    drive.Write("over", std::string(platform::maxCardFileBytes + 1, 'x'));
    std::string bytes;

    EXPECT_TRUE(platform::ReadWholeFile(drive.Path() / "limit", bytes));
    EXPECT_EQ(bytes.size(), platform::maxCardFileBytes);
    EXPECT_EQ(platform::ReadWholeFile(drive.Path() / "over", bytes).failure,
              platform::FileFailure::TooLarge);
    EXPECT_TRUE(bytes.empty());
}

} // namespace
