// SPDX-License-Identifier: GPL-3.0-or-later
// Usage errors and cameras that can't be read or written: the exit status, the message, and
// "ActionConfig" unchanged byte for byte.

#include "tests/cli/CliRun.h"
#include "tests/gui/DriverSession.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>

using clitest::CliWorld;
using clitest::RunInProcess;
namespace fs = std::filesystem;

namespace {

// The expected records below rest on this fixture: its record (1,3) starts as
// [1,3,1,1,1,1,17,5,54,13,45,30,1,1,], with PAL as the 1 in the third field. A fixture that was
// NTSC already would make `set tv-type=NTSC` change nothing.
constexpr const char* Typical = "rig-first.ActionConfig";

// One refused command line: the fixture drive is spoiled, the arguments are run, then status,
// message and file are checked. A new case needs just a new row in the table.
struct ErrorCase {
    const char* name;
    std::vector<std::string> args; // "CAMERA" stands for the drive's folder
    // Called without a check on a fresh drive, before the command runs. An empty std::function
    // would throw there, so a case with nothing to spoil passes NoChange.
    std::function<void(const GuiDrive&)> spoil;
    // 1 where the command line itself is wrong, 2 where the camera can't be found, read or
    // written.
    int status;
    // Pieces looked for one by one in the error output, so their order and the text between them
    // are not checked.
    std::vector<std::string> messageParts;
};

// googletest prints a parameter through this when a case fails. It has to stay in the namespace of
// ErrorCase to be found by argument-dependent lookup.
std::ostream& operator<<(std::ostream& out, const ErrorCase& error) {
    return out << error.name;
}

void NoChange(const GuiDrive&) {}

// Replaces the whole mode with 0444 instead of taking bits away. The file can still be read, so
// the test can compare its bytes after the command was refused.
void ReadOnlyFile(const GuiDrive& drive) {
    fs::permissions(drive.Root() / "ActionConfig",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

class CommandRefused : public testing::TestWithParam<ErrorCase> {};

// Fills in the drive's folder, runs the command and compares the file with its state just before
// the run.
TEST_P(CommandRefused, WithItsStatusAndReasonAndTheFileUntouched) {
    const ErrorCase& error = GetParam();
    GuiDrive drive(Typical);
    error.spoil(drive);
    // Taken after the spoiling, so that what the case itself did to the drive doesn't count as a
    // change by the command.
    const std::string before = drive.Config();
    std::vector<std::string> args;
    // Only the first six characters, "CAMERA", are replaced and the rest is kept: "CAMERA/DCIM"
    // becomes the root followed by "/DCIM". An argument meant literally must therefore not begin
    // with "CAMERA". Two of them in one case name the same folder.
    for (const std::string& arg : error.args)
        args.push_back(arg.starts_with("CAMERA") ? drive.Root().string() + arg.substr(6) : arg);

    const auto result = RunInProcess(args);

    EXPECT_EQ(result.status, error.status) << result.err;
    for (const std::string& part : error.messageParts)
        EXPECT_NE(result.err.find(part), std::string::npos) << result.err;
    EXPECT_EQ(drive.Config(), before);
}

// BadValueAfterAGoodOne has a valid assignment before the bad one: the unchanged file shows that
// the arguments are judged as a whole before anything is written. The read-only cases run set,
// clock and reset, as each of them has to refuse such a file. The lambda turns the case names into
// test names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Errors, CommandRefused,
    testing::Values(
        ErrorCase{"UnknownKey",
                  {"set", "colour=red", "CAMERA"},
                  NoChange,
                  1,
                  {"unknown setting \"colour\"",
                   "photo-resolution, photo-mode, interval, fhd, hd, "
                   "tv-type, auto-power-off, auto-rotation, language"}},
        ErrorCase{"BadValue",
                  {"set", "tv-type=SECAM", "CAMERA"},
                  NoChange,
                  1,
                  {"\"SECAM\" is not a value of tv-type", "allowed: PAL, NTSC"}},
        ErrorCase{"BadValueAfterAGoodOne",
                  {"set", "tv-type=NTSC", "interval=7", "CAMERA"},
                  NoChange,
                  1,
                  {"\"7\" is not a value of interval", "allowed: 5, 10, 30, 60"}},
        ErrorCase{"IntervalInMinutesIsNoValue",
                  {"set", "auto-power-off=5", "CAMERA"},
                  NoChange,
                  1,
                  {"allowed: off, 1, 3"}},
        ErrorCase{"UnknownLanguage",
                  {"language", "Klingon", "CAMERA"},
                  NoChange,
                  1,
                  {"English, French", "Traditional Chinese"}},
        ErrorCase{"NotACameraDrive",
                  {"set", "tv-type=NTSC", "CAMERA/DCIM"},
                  [](const GuiDrive& drive) { fs::create_directory(drive.Root() / "DCIM"); },
                  2,
                  {"DCIM: no \"ActionConfig\" here: not a camera drive"}},
        ErrorCase{"NoSuchFolder", {"show", "CAMERA/gone"}, NoChange, 2, {"gone: no such folder"}},
        ErrorCase{"WriteProtectedCamera",
                  {"set", "tv-type=NTSC", "CAMERA"},
                  ReadOnlyFile,
                  2,
                  {"\"ActionConfig\" is marked read-only"}},
        ErrorCase{"WriteProtectedClock",
                  {"clock", "sync", "CAMERA"},
                  ReadOnlyFile,
                  2,
                  {"marked read-only"}},
        ErrorCase{"WriteProtectedReset",
                  {"reset", "--yes", "CAMERA"},
                  ReadOnlyFile,
                  2,
                  {"marked read-only"}},
        ErrorCase{"AllAndFoldersTogether", {"show", "--all", "CAMERA"}, NoChange, 1, {"not both"}},
        ErrorCase{"OptionTheCommandDoesNotTake",
                  {"set", "tv-type=NTSC", "--yes", "CAMERA"},
                  NoChange,
                  1,
                  {"set does not take --yes"}},
        ErrorCase{"SetWithoutAssignment", {"set", "CAMERA"}, NoChange, 1, {"KEY=VALUE"}},
        ErrorCase{"FormatOnTwoCameras",
                  {"format", "--yes", "CAMERA", "CAMERA"},
                  NoChange,
                  1,
                  {"one camera at a time"}},
        ErrorCase{"UnknownCommand", {"frobnicate", "CAMERA"}, NoChange, 1, {"unknown command"}},
        ErrorCase{"ClockWithoutVerb", {"clock", "CAMERA"}, NoChange, 1, {"\"sync\" or \"set\""}}),
    [](const testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

// "ActionConfig" that is a folder: the camera is reported and nothing is created in it.
TEST(CameraErrors, SettingsFileThatIsAFolderIsReportedAndLeftAlone) {
    GuiDrive drive("");
    fs::create_directory(drive.Root() / "ActionConfig");

    const auto result = RunInProcess({"set", "tv-type=NTSC", drive.Root().string()});

    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("\"ActionConfig\" is a folder"), std::string::npos) << result.err;
    // For a folder, is_empty means no entries, so a temporary file left inside by a failed save
    // would show here.
    EXPECT_TRUE(fs::is_empty(drive.Root() / "ActionConfig"));
}

// One broken camera of a rig does not stop the others; the status still tells of it.
TEST(CameraErrors, TheOtherCamerasAreWrittenAndTheStatusIsTwo) {
    GuiDrive good(Typical);
    GuiDrive broken(Typical);
    ReadOnlyFile(broken);
    const std::string brokenBefore = broken.Config();
    CliWorld world;
    // The broken camera is listed first: a run that took them in this order and gave up at the
    // first failure would leave the good one unwritten.
    world.mounted = {{broken.Root(), "BROKEN"}, {good.Root(), "GOOD"}};

    const auto result = RunInProcess({"set", "tv-type=NTSC", "--all"}, world);

    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find(broken.Root().string()), std::string::npos) << result.err;
    // Just the third field differs from the fixture, 1 (PAL) to 2 (NTSC); the clock and the other
    // fields are as they were.
    EXPECT_EQ(Record(good.Config(), 1, 3), "[1,3,2,1,1,1,17,5,54,13,45,30,1,1,]");
    EXPECT_EQ(broken.Config(), brokenBefore);
}

// The steps build on each other: the drives keep what earlier commands wrote while `world` is
// changed between them. The second camera turns NTSC midway and the first stays PAL, which the
// later records rely on.
TEST(CameraErrors, WithoutFoldersTheWindowsCameraIsUsedAndNoneOrSeveralAreErrors) {
    GuiDrive first(Typical);
    GuiDrive second(Typical);
    CliWorld world;

    // Nothing is mounted and the working directory is the default temporary folder, so `show` has
    // no camera to fall back on. For `list` the same state is a valid answer with status 0.
    EXPECT_EQ(RunInProcess({"show"}, world).status, 2);
    EXPECT_NE(RunInProcess({"show"}, world).err.find("no camera is mounted"), std::string::npos);
    EXPECT_EQ(RunInProcess({"list"}, world).status, 0);

    world.mounted = {{first.Root(), "A"}, {second.Root(), "B"}};
    const auto several = RunInProcess({"set", "tv-type=NTSC"}, world);
    // Status 1 and not 2: the cameras are fine, the command line has to say which one is meant.
    EXPECT_EQ(several.status, 1);
    EXPECT_NE(several.err.find("2 cameras are mounted"), std::string::npos) << several.err;
    EXPECT_EQ(Record(first.Config(), 1, 3), "[1,3,1,1,1,1,17,5,54,13,45,30,1,1,]");

    world.mounted = {{second.Root(), "B"}};
    EXPECT_EQ(RunInProcess({"set", "tv-type=NTSC"}, world).status, 0);
    EXPECT_EQ(Record(second.Config(), 1, 3), "[1,3,2,1,1,1,17,5,54,13,45,30,1,1,]");
    EXPECT_EQ(Record(first.Config(), 1, 3), "[1,3,1,1,1,1,17,5,54,13,45,30,1,1,]");

    // Started on a camera drive, as the window can be, that drive is the camera.
    world.mounted = {{first.Root(), "A"}, {second.Root(), "B"}};
    // Two cameras are mounted, which was an error above. The working directory now decides, so the
    // command succeeds and writes to the first drive alone: its thirteenth field goes from 1 to 2.
    world.workingDirectory = first.Root();
    EXPECT_EQ(RunInProcess({"set", "auto-rotation=on"}, world).status, 0);
    EXPECT_EQ(Record(first.Config(), 1, 3), "[1,3,1,1,1,1,17,5,54,13,45,30,2,1,]");
    EXPECT_EQ(Record(second.Config(), 1, 3), "[1,3,2,1,1,1,17,5,54,13,45,30,1,1,]");
}

// A command that erases settings, and what the terminal answers when asked to confirm it.
struct Confirmation {
    const char* name;
    std::vector<std::string> args;
    // No value stands for no terminal to ask, which is different from a terminal that answers no,
    // though both end in a refusal.
    std::optional<bool> terminalAnswer;
    int status;
    // Whether the file's bytes must differ after the run.
    bool written;
};

std::ostream& operator<<(std::ostream& out, const Confirmation& confirmation) {
    return out << confirmation.name;
}

class AskBeforeErasing : public testing::TestWithParam<Confirmation> {};

// The drive's folder is appended to the arguments of the case, so these hold just the command and
// its options.
TEST_P(AskBeforeErasing, WritesOnlyWhenConfirmed) {
    const Confirmation& confirmation = GetParam();
    GuiDrive drive(Typical);
    const std::string before = drive.Config();
    CliWorld world;
    world.terminalAnswer = confirmation.terminalAnswer;
    std::vector<std::string> args = confirmation.args;
    args.push_back(drive.Root().string());

    const auto result = RunInProcess(args, world);

    EXPECT_EQ(result.status, confirmation.status) << result.err;
    // Writing is seen as a change of bytes, so the fixture has to differ from what a reset or
    // format leaves behind.
    EXPECT_EQ(drive.Config() != before, confirmation.written);
    const bool yesGiven = std::ranges::find(args, "--yes") != args.end();
    // With --yes nothing may be asked. Otherwise exactly one question is expected, even without a
    // terminal: the test's callback records the question first and then returns no answer.
    EXPECT_EQ(world.questions.size(), yesGiven ? 0u : 1u);
}

// A missing terminal must count as no: a script that forgets --yes gets status 1 and an untouched
// file.
INSTANTIATE_TEST_SUITE_P(
    ResetAndFormat, AskBeforeErasing,
    testing::Values(Confirmation{"ResetWithoutTerminal", {"reset"}, std::nullopt, 1, false},
                    Confirmation{"ResetDeclined", {"reset"}, false, 1, false},
                    Confirmation{"ResetConfirmed", {"reset"}, true, 0, true},
                    Confirmation{"ResetWithYes", {"reset", "--yes"}, std::nullopt, 0, true},
                    Confirmation{"FormatWithoutTerminal", {"format"}, std::nullopt, 1, false},
                    Confirmation{"FormatDeclined", {"format"}, false, 1, false},
                    Confirmation{"FormatConfirmed", {"format"}, true, 0, true}),
    [](const testing::TestParamInfo<Confirmation>& info) { return std::string(info.param.name); });

} // namespace
