// SPDX-License-Identifier: GPL-3.0-or-later
// The command line on a camera whose "ActionConfig" is something odd: it ends at once with a
// clear message and leaves the card exactly as it was.

#include "tests/support/OddFiles.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempDrive.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <tuple>

namespace {

using namespace std::chrono_literals;

// Runs the real program against a drive whose config is a pipe, socket, device, link, folder or
// oversized file, once for each pairing of kind and command. Each run builds the odd file, takes a
// snapshot of the drive, starts the program with a time limit, then checks the status, the message
// and a second snapshot. OddCase ties a kind to the part of the message that must name it.
struct OddCase {
    OddFile kind;
    const char* errorPart;
};

const OddCase oddCases[] = {
    {OddFile::Fifo, "not a regular file"},   {OddFile::Socket, "not a regular file"},
    {OddFile::Device, "not a regular file"}, {OddFile::LinkOffTheDrive, "not a regular file"},
    {OddFile::Folder, "is a folder"},        {OddFile::OverSize, "larger than 1 MiB"},
};

const char* const commands[] = {"show", "set"};

class CliOnOddConfig : public testing::TestWithParam<std::tuple<OddCase, const char*>> {};

TEST_P(CliOnOddConfig, EndsAtOnceSaysWhyAndLeavesTheCardAlone) {
    const auto [odd, command] = GetParam();
    TempDrive drive;
    // A second drive, so that a link can point to something outside the camera's own folder.
    TempDrive outside;
    if (!MakeOddFile(odd.kind, drive.Path() / "ActionConfig", outside.Path()))
        GTEST_SKIP() << "this machine can't make a " << NameOf(odd.kind);
    // Taken after the odd file is made, so the file itself is part of what must stay the same.
    const auto before = SnapshotOf(drive.Path());
    std::vector<std::string> argv{CLI_PATH, command};
    if (command == std::string("set"))
        argv.push_back("tv-type=NTSC");
    argv.push_back(drive.Path().string());

    const auto run = RunProgram(argv, 10s);

    // An empty result means the ten seconds ran out; the checks below need a finished run to look
    // into.
    ASSERT_TRUE(run) << command << " hung on a " << NameOf(odd.kind);
    EXPECT_EQ(run->status, 2) << run->err;
    EXPECT_NE(run->err.find(odd.errorPart), std::string::npos) << run->err;
    EXPECT_EQ(SnapshotOf(drive.Path()), before);
}

INSTANTIATE_TEST_SUITE_P(Table, CliOnOddConfig,
                         testing::Combine(testing::ValuesIn(oddCases), testing::ValuesIn(commands)),
                         [](const testing::TestParamInfo<std::tuple<OddCase, const char*>>& info) {
                             return std::string(NameOf(std::get<0>(info.param).kind)) + "_" +
                                    std::get<1>(info.param);
                         });

} // namespace
