// SPDX-License-Identifier: GPL-3.0-or-later
// Preset files and the `preset` commands: what a file may hold, what each command prints and
// writes, and that a bad preset writes nothing to any camera.

#include "tests/cli/CliRun.h"
#include "tests/gui/DriverSession.h"

#include "cli/PresetFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>

using clitest::CliWorld;
using clitest::RunInProcess;
namespace fs = std::filesystem;

namespace {

// Tests preset text at two levels: the parser and name check called directly, and the preset
// commands run in process against two cameras and a private preset folder. A ParseCase holds
// either the settings expected back or the line and message of the refusal. The command tests go
// through PresetWorld, which supplies the cameras and files, and they compare camera records
// before and after to show what was or wasn't written.
struct ParseCase {
    const char* name;
    std::string text;
    std::string settings; // as PresetText writes them; empty when the file is refused
    int line = 0;         // the line refused
    std::string messagePart = {};
};

std::ostream& operator<<(std::ostream& out, const ParseCase& parse) {
    return out << parse.name;
}

class PresetParse : public testing::TestWithParam<ParseCase> {};

TEST_P(PresetParse, ReadsKnownSettingsOrNamesTheLineItRefuses) {
    const ParseCase& parse = GetParam();

    const auto result = ParsePreset(parse.text);

    if (!parse.settings.empty()) {
        // The message is only fetched when this check fails, which is when the result does hold a
        // problem; on success std::get would throw.
        ASSERT_TRUE(std::holds_alternative<std::vector<Assignment>>(result))
            << std::get<PresetProblem>(result).message;
        // Writing the parsed settings out again gives one form to compare: "  tv-type = ntsc "
        // comes back as "tv-type=NTSC".
        EXPECT_EQ(PresetText(std::get<std::vector<Assignment>>(result), {}), parse.settings);
        return;
    }
    ASSERT_TRUE(std::holds_alternative<PresetProblem>(result));
    EXPECT_EQ(std::get<PresetProblem>(result).line, parse.line);
    EXPECT_NE(std::get<PresetProblem>(result).message.find(parse.messagePart), std::string::npos)
        << std::get<PresetProblem>(result).message;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PresetParse,
    testing::Values(
        ParseCase{"Plain", "tv-type=NTSC\nfhd=960P\n", "tv-type=NTSC\nfhd=960P\n"},
        ParseCase{"CommentsBlanksAndCarriageReturns",
                  "# rig\r\n\r\n  tv-type = ntsc \r\n\t# off\nlanguage=Simplified Chinese",
                  "tv-type=NTSC\nlanguage=Simplified Chinese\n"},
        ParseCase{"UnknownKey", "tv-type=PAL\ncolour=red\n", "", 2, "unknown setting \"colour\""},
        ParseCase{"UnknownValue", "# x\ninterval=7\n", "", 2, "allowed: 5, 10, 30, 60"},
        ParseCase{"NoEquals", "tv-type PAL\n", "", 1, "is not KEY=VALUE"},
        ParseCase{"KeyTwice", "fhd=960P\n\nfhd=1080P\n", "", 3, "first on line 1"},
        ParseCase{"EmptyKey", "=PAL\n", "", 1, "unknown setting \"\""},
        ParseCase{"NothingInIt", "# only a comment\n\n", "", 0, "no KEY=VALUE"}),
    [](const testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

TEST(PresetName, IsAPlainFileName) {
    for (const char* good : {"studio", "rig 2", "a.b", "-x"})
        EXPECT_EQ(PresetNameProblem(good), std::nullopt) << good;
    for (const char* bad : {"", "a/b", "/etc/passwd", ".hidden", "..", "."})
        EXPECT_NE(PresetNameProblem(bad), std::nullopt) << bad;
    // 256 characters is one more than the 255 bytes that common Linux file systems allow in a file
    // name.
    EXPECT_NE(PresetNameProblem(std::string(256, 'x')), std::nullopt);
}

// A camera (rig-second) and a preset folder of the test's own.
struct PresetWorld {
    GuiDrive camera{"rig-second.ActionConfig"};
    GuiDrive other{"rig-first.ActionConfig"};
    CliWorld world;
    // Only the path is set here, not the folder itself, so a save that comes before any Write must
    // create the folder. Both cameras are mounted, so --all reaches the two of them.
    PresetWorld() {
        world.presetFolder = camera.Runtime() / "config" / "action-companion" / "presets";
        world.mounted = {{camera.Root(), "CAM"}, {other.Root(), "OTHER"}};
    }
    // The stream is a temporary that closes at the end of its statement, so the text is on disk
    // before a command reads it.
    void Write(const std::string& name, const std::string& text) const {
        fs::create_directories(world.presetFolder);
        std::ofstream(world.presetFolder / name, std::ios::binary) << text;
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(world.presetFolder / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST(PresetCommands, SaveListShowApplyDelete) {
    PresetWorld presets;
    const std::string cam = presets.camera.Root().string();
    const std::string cameraBefore = presets.camera.Config();

    const auto saved = RunInProcess({"preset", "save", "night", cam}, presets.world);
    ASSERT_EQ(saved.status, 0) << saved.err;
    // Compares only up to the first " (", leaving the rest of the message unchecked.
    EXPECT_EQ(saved.out.substr(0, saved.out.find(" (")), "preset \"night\" saved from " + cam);
    EXPECT_EQ(presets.camera.Config(), cameraBefore);
    const std::string file = presets.Read("night");
    // Starts at the first setting, past the comment lines; the newline in the search ties the
    // match to the start of a line.
    EXPECT_EQ(file.substr(file.find("\nphoto-resolution")),
              "\nphoto-resolution=VGA\nphoto-mode=time-lapse\ninterval=60\nfhd=960P\nhd=720P30\n"
              "tv-type=NTSC\nauto-power-off=off\nauto-rotation=on\nlanguage=German\n");
    EXPECT_TRUE(file.starts_with("# Action Companion preset, saved from " + cam + "\n"));

    presets.Write("day", "# my day preset\ntv-type=PAL\n");
    // A hidden file must not be listed. The list is also sorted by name, as "day" comes first
    // though it was written after "night", and show prints the settings without the comment.
    presets.Write(".hidden", "tv-type=PAL\n");
    EXPECT_EQ(RunInProcess({"preset", "list"}, presets.world).out, "day\nnight\n");
    EXPECT_EQ(RunInProcess({"preset", "show", "day"}, presets.world).out, "tv-type=PAL\n");

    const auto applied =
        RunInProcess({"preset", "apply", "night", presets.other.Root().string()}, presets.world);
    ASSERT_EQ(applied.status, 0) << applied.err;
    EXPECT_EQ(Record(presets.other.Config(), 1, 1), "[1,1,4,3,4,0,0,0,0,0,0,0,0,0,]");
    // The preset's settings change but the clock doesn't: 17,5,54,13,45,30 is this card's own day,
    // month, years since 1970 and time. The last number, 3, is German from the preset.
    EXPECT_EQ(Record(presets.other.Config(), 1, 3), "[1,3,2,3,1,1,17,5,54,13,45,30,2,3,]");
    EXPECT_EQ(RunInProcess({"diff", "--all"}, presets.world).status, 0);

    const auto deleted = RunInProcess({"preset", "delete", "day"}, presets.world);
    EXPECT_EQ(deleted.status, 0);
    EXPECT_EQ(RunInProcess({"preset", "list"}, presets.world).out, "night\n");
}

// One refused command line, with the preset it needs. Status 1 goes with a fault in the request or
// the preset, 2 with a camera that can't be used.
struct RefusedCase {
    const char* name;
    std::vector<std::string> args; // "CAM" stands for the camera
    std::string preset;            // written as the preset "p" first, when not empty
    int status;
    std::string messagePart;
};

std::ostream& operator<<(std::ostream& out, const RefusedCase& refused) {
    return out << refused.name;
}

class PresetRefused : public testing::TestWithParam<RefusedCase> {};

TEST_P(PresetRefused, WithItsStatusAndReasonAndNoCameraWritten) {
    const RefusedCase& refused = GetParam();
    PresetWorld presets;
    if (!refused.preset.empty())
        presets.Write("p", refused.preset);
    // Both cameras are recorded, since a command with --all could reach either one.
    const std::string before = presets.camera.Config();
    const std::string otherBefore = presets.other.Config();
    std::vector<std::string> args = refused.args;
    // Only an argument that is exactly "CAM" is replaced. "CAM/gone" stays as written, a relative
    // path to a folder that doesn't exist.
    for (std::string& arg : args)
        if (arg == "CAM")
            arg = presets.camera.Root().string();

    const auto result = RunInProcess(args, presets.world);

    EXPECT_EQ(result.status, refused.status) << result.err;
    EXPECT_NE(result.err.find(refused.messagePart), std::string::npos) << result.err;
    EXPECT_EQ(presets.camera.Config(), before);
    EXPECT_EQ(presets.other.Config(), otherBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PresetRefused,
    testing::Values(
        RefusedCase{"UnknownValueOnItsLine",
                    {"preset", "apply", "p", "--all"},
                    "tv-type=NTSC\n# two\nfhd=4K\n",
                    1,
                    "preset \"p\", line 3: \"4K\" is not a value of fhd"},
        RefusedCase{"UnknownKeyOnItsLine",
                    {"preset", "apply", "p", "CAM"},
                    "zoom=2\n",
                    1,
                    "line 1: unknown setting \"zoom\""},
        RefusedCase{"Missing",
                    {"preset", "apply", "nothing", "CAM"},
                    "",
                    1,
                    "no preset is named \"nothing\""},
        RefusedCase{"ShowBad", {"preset", "show", "p"}, "garbage\n", 1, "line 1"},
        RefusedCase{"DeleteMissing",
                    {"preset", "delete", "nothing"},
                    "",
                    1,
                    "no preset is named \"nothing\""},
        RefusedCase{"NameWithASlash", {"preset", "save", "a/b", "CAM"}, "", 1, "plain file name"},
        RefusedCase{"HiddenName", {"preset", "show", ".p"}, "", 1, "can't start with"},
        RefusedCase{"ApplyOnNoCamera",
                    {"preset", "apply", "p", "CAM/gone"},
                    "tv-type=NTSC\n",
                    2,
                    "gone: no such folder"},
        RefusedCase{"SaveFromTwoCameras",
                    {"preset", "save", "q", "CAM", "CAM"},
                    "",
                    1,
                    "one camera at a time"}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

TEST(PresetCommands, SaveRefusesAValueNoCameraCanBeSetToAndLeavesNoFile) {
    PresetWorld presets;
    // Replaces the whole config with a single video record whose fhd field is 7, a number that
    // stands for no known value.
    std::ofstream(presets.camera.Root() / "ActionConfig", std::ios::binary)
        << "[1,2,7,1,0,0,0,0,0,0,0,0,0,0,]\r\n";

    const auto result =
        RunInProcess({"preset", "save", "odd", presets.camera.Root().string()}, presets.world);

    EXPECT_EQ(result.status, 2);
    EXPECT_NE(
        result.err.find("fhd holds unknown (7), which a preset can't hold; no preset was saved\n"),
        std::string::npos)
        << result.err;
    // The refusal must come before the file is made, or a preset without all its settings would be
    // left in the list.
    EXPECT_FALSE(fs::exists(presets.world.presetFolder / "odd"));
}

TEST(PresetFolder, FollowsXdgConfigHomeElseHome) {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    // The values are copied because setenv may invalidate what getenv returned. The pointers
    // themselves are later used only to tell an unset variable from an empty one.
    const std::string savedConfig = config ? config : "";
    const std::string savedHome = home ? home : "";

    ::setenv("XDG_CONFIG_HOME", "/xdg", 1);
    ::setenv("HOME", "/home/u", 1);
    EXPECT_EQ(DefaultPresetFolder(), fs::path("/xdg/action-companion/presets"));
    // A relative XDG_CONFIG_HOME is to be ignored.
    ::setenv("XDG_CONFIG_HOME", "relative", 1);
    EXPECT_EQ(DefaultPresetFolder(), fs::path("/home/u/.config/action-companion/presets"));
    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(DefaultPresetFolder(), fs::path("/home/u/.config/action-companion/presets"));

    // A variable that was unset at the start is removed again rather than left empty, so later
    // tests in this process see the same environment.
    config ? ::setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1) : ::unsetenv("XDG_CONFIG_HOME");
    home ? ::setenv("HOME", savedHome.c_str(), 1) : ::unsetenv("HOME");
}

} // namespace
