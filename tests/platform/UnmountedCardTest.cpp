// SPDX-License-Identifier: GPL-3.0-or-later
// A card unmounted lazily (as a desktop does when the card is pulled) while a file of it is being
// replaced: the card's folder path then leads to the PC's own folder under it, which must get
// nothing, and the write must not pass for a success.

#include "platform/SafeFile.h"
#include "tests/support/FileFaults.h"
#include "tests/support/PrivateMount.h"
#include "tests/support/TempDrive.h"

#include <gtest/gtest.h>

#include <sys/mount.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <span>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct UnmountCase {
    const char* name;
    const char* file; // relative to the card's folder
    platform::IfMissing ifMissing;
    bool anchoredToTheCard; // the write names the card's "ActionConfig" as its anchor
};

void PrintTo(const UnmountCase& c, std::ostream* out) {
    *out << c.name;
}

class CardUnmountedDuringAWrite : public testing::TestWithParam<UnmountCase> {};

TEST_P(CardUnmountedDuringAWrite, WritesNothingOnThePcsDisk) {
    const TempDrive pc;
    const fs::path card = pc.Path() / "card";
    // A folder of the PC's disk that the card hides, as a mount point may hold one.
    fs::create_directories(card / "Language");
    const PrivateMount mount = PrivateMount::Tmpfs(card, 256);
    if (!mount.Mounted())
        GTEST_SKIP() << mount.Error();
    fs::create_directory(card / "Language");
    std::ofstream(card / "ActionConfig") << "[1,1,1,1,1,0,0,0,0,0,0,0,0,0,]\r\n";
    std::ofstream(card / "setting.ini") << "[Setting]\r\nLanguage=English\r\n";

    // The card goes the moment the new file is about to be made: after every check.
    FileFaults faults;
    auto realOpen = faults.Calls().open;
    faults.Calls().open = [realOpen, card, done = false](const char* path, int flags,
                                                         mode_t mode) mutable {
        if (!done && std::strstr(path, ".new-")) {
            done = true;
            ::umount2(card.c_str(), MNT_DETACH);
        }
        return realOpen(path, flags, mode);
    };
    const UnmountCase& c = GetParam();
    const platform::FileToWrite request{card / c.file, "new bytes\r\n", c.ifMissing,
                                        c.anchoredToTheCard ? card / "ActionConfig" : fs::path()};
    const platform::FileResult written = platform::ReplaceFiles(std::span(&request, 1)).front();

    EXPECT_EQ(written.failure, platform::FileFailure::Disconnected);
    std::vector<fs::path> left;
    for (const auto& entry : fs::recursive_directory_iterator(card))
        if (!entry.is_directory())
            left.push_back(entry.path());
    EXPECT_TRUE(left.empty()) << "written on the PC's disk: " << testing::PrintToString(left);
}

INSTANTIATE_TEST_SUITE_P(
    Files, CardUnmountedDuringAWrite,
    testing::Values(
        UnmountCase{"settingsFile", "ActionConfig", platform::IfMissing::Fail, false},
        UnmountCase{"programSettings", "setting.ini", platform::IfMissing::Create, false},
        UnmountCase{"newLanguageFile", "Language/German.ini", platform::IfMissing::Create, true}),
    [](const testing::TestParamInfo<UnmountCase>& info) { return std::string(info.param.name); });

} // namespace
