// SPDX-License-Identifier: GPL-3.0-or-later
// Something odd on the card where the update list ("TempUpdate.txt") once went: Check fetches
// the list through a private folder of the PC instead, so it neither stalls on it nor touches it.

#include "tests/firmware/PageFixture.h"
#include "tests/support/OddFiles.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using namespace firmwaretest;
using namespace std::chrono_literals;

// Ends the test program if a step hangs: the failure shows instead of a suite that never ends.
class Deadline {
public:
    explicit Deadline(unsigned seconds) { ::alarm(seconds); }
    ~Deadline() { ::alarm(0); }
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;
};

// A folder off the drive for a link to lead to. Not a TempDrive: that would change the working
// directory, which the page's language texts are found from.
class OutsideFolder {
public:
    OutsideFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "outside-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            folder = pattern;
    }
    ~OutsideFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    OutsideFolder(const OutsideFolder&) = delete;
    OutsideFolder& operator=(const OutsideFolder&) = delete;
    const std::filesystem::path& Path() const { return folder; }

private:
    std::filesystem::path folder;
};

class OddUpdateList : public FirmwarePageTest, public testing::WithParamInterface<OddFile> {};

TEST_P(OddUpdateList, CheckGoesOnAtOnceAndLeavesItThere) {
    server.Serve("/firmware/update.txt",
                 {.body = UpdateList("V2.0", "ActionCamera.bin", imageDigest, {"Notes"})});
    OutsideFolder outside;
    if (!MakeOddFile(GetParam(), language.drive.Path() / "TempUpdate.txt", outside.Path()))
        GTEST_SKIP() << "this machine can't make a " << NameOf(GetParam());
    const auto before = SnapshotOf(language.drive.Path());
    const auto start = std::chrono::steady_clock::now();

    {
        Deadline deadline(30);
        Click("Check");
    }

    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
    EXPECT_EQ(State(), row::newerOffered);
    EXPECT_EQ(SnapshotOf(language.drive.Path()), before);
}

INSTANTIATE_TEST_SUITE_P(Kinds, OddUpdateList,
                         testing::Values(OddFile::Fifo, OddFile::Socket, OddFile::Device,
                                         OddFile::LinkOffTheDrive, OddFile::Folder),
                         [](const testing::TestParamInfo<OddFile>& info) {
                             return std::string(NameOf(info.param));
                         });

} // namespace
