// SPDX-License-Identifier: GPL-3.0-or-later
// The installed program itself: its exit statuses and streams as a shell sees them.

#include "tests/gui/DriverSession.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <ostream>
#include <sys/wait.h>

namespace {

// Starts the built program through the shell and checks what a script would see: exit status,
// standard output and standard error. Each ProgramRun is one command line; the test puts a fresh
// drive's path into it, sends both streams to files and searches them with Slurp once the program
// has ended.
struct ProgramRun {
    const char* name;
    std::string args; // "CAMERA" stands for the drive's folder
    int status;
    // An empty text is found in any output, so it leaves that stream unchecked.
    const char* inOut;
    const char* inErr;
};

std::ostream& operator<<(std::ostream& out, const ProgramRun& run) {
    return out << run.name;
}

std::string Slurp(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Program : public testing::TestWithParam<ProgramRun> {};

TEST_P(Program, ExitsWithItsStatusAndSaysWhy) {
    const ProgramRun& run = GetParam();
    GuiDrive drive("rig-first.ActionConfig");
    std::string args = run.args;
    // Replaces the first "CAMERA" and its 6 letters only, so "CAMERA/nowhere" becomes a path below
    // the drive's folder.
    if (const auto at = args.find("CAMERA"); at != std::string::npos)
        args.replace(at, 6, drive.Root().string());
    const auto out = drive.Runtime() / "out";
    const auto err = drive.Runtime() / "err";
    // Input comes from /dev/null, so the program never sees a terminal; the reset case relies on
    // that to be told to give --yes.
    const std::string command =
        std::string(CLI_PATH) + " " + args + " </dev/null >" + out.string() + " 2>" + err.string();

    const int raw = std::system(command.c_str());

    // system returns a wait status, and WEXITSTATUS has a meaning only after a normal exit, not
    // after a signal.
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), run.status);
    EXPECT_NE(Slurp(out).find(run.inOut), std::string::npos) << Slurp(out);
    EXPECT_NE(Slurp(err).find(run.inErr), std::string::npos) << Slurp(err);
}

INSTANTIATE_TEST_SUITE_P(
    Shell, Program,
    testing::Values(ProgramRun{"Help", "--help", 0, "usage: action-companion-cli", ""},
                    ProgramRun{"Show", "show CAMERA", 0, "tv-type: PAL\n", ""},
                    ProgramRun{"Set", "set tv-type=NTSC CAMERA", 0, "tv-type=NTSC\n", ""},
                    ProgramRun{"UsageError", "set tv-type=SECAM CAMERA", 1, "",
                               "allowed: PAL, NTSC"},
                    ProgramRun{"CameraError", "show CAMERA/nowhere", 2, "", "no such folder"},
                    ProgramRun{"ResetOffATerminal", "reset CAMERA", 1, "", "give --yes"}),
    [](const testing::TestParamInfo<ProgramRun>& info) { return std::string(info.param.name); });

} // namespace
