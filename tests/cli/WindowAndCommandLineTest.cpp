// SPDX-License-Identifier: GPL-3.0-or-later
// The window and the command line on one camera at once: each writes only its own change, so
// every change is kept, and the window shows what the command line changed.

#include "resources/dialogs/GeneralPageTable.h"
#include "resources/dialogs/VideoPageTable.h"
#include "tests/cli/CliRun.h"
#include "tests/gui/DriverSession.h"

#include <gtest/gtest.h>

#include <ostream>

using clitest::RunInProcess;

namespace {

// PAL, power off after 1 minute, English; 16MP Single; 1080P and 720P60.
constexpr const char* Fixture = "rig-first.ActionConfig";

// The fields are used in order: the command line runs while the window is already open, the window
// then acts, and the records in `expected` are compared whole. A record that a row doesn't list
// goes unchecked.
struct BothPrograms {
    const char* name;
    std::vector<std::string> cliArgs; // the camera folder follows
    // What the window does after the command line ran.
    std::vector<std::string> windowActions;
    std::vector<std::pair<int, std::string>> expected; // item of group 1, whole record
};

// GoogleTest prints a row through this operator; without it the parameter would show as raw bytes.
std::ostream& operator<<(std::ostream& out, const BothPrograms& run) {
    return out << run.name;
}

// Returns void because ASSERT_EQ needs that. A failed assertion ends only this function, so
// callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop the test too.
void RunCli(std::vector<std::string> args, const GuiDrive& drive) {
    args.push_back(drive.Root().string());
    const auto result = RunInProcess(args);
    ASSERT_EQ(result.status, 0) << result.err;
}

class CommandLineThenWindow : public testing::TestWithParam<BothPrograms> {};

// The window is open on the fixture's values before the command line runs. Were it to write those
// back along with its own change, the command line's change would be lost and a whole-record
// comparison would fail.
TEST_P(CommandLineThenWindow, KeepsBothChanges) {
    const BothPrograms& run = GetParam();
    GuiDrive drive(Fixture);
    DriverSession program(drive);
    ASSERT_FALSE(program.State()["ended"].toBool());

    ASSERT_NO_FATAL_FAILURE(RunCli(run.cliArgs, drive));
    for (const std::string& action : run.windowActions)
        ASSERT_EQ(program.Act(action), "ok") << action;
    // Leaves the window 300 ms to finish writing; the file is read straight afterwards.
    program.Send("wait 300");

    const std::string config = drive.Config();
    for (const auto& [item, line] : run.expected)
        EXPECT_EQ(Record(config, 1, item), line) << item;
}

// With closing as its only window action, a row checks that the window doesn't put its older
// values back on the way out.
const std::string closeWindow = "close";

// In record 3 the third value is the TV type (1 PAL, 2 NTSC), and the seventh to twelfth are day,
// month, years since 1970, hour, minute and second: 2015-02-28 08:30:00 becomes 28,2,45,8,30,0.
// Rotation and language come last. In SettingThenGeneralClick the command line turns the third
// value to 2 and the window the fourth. ResetThenClick expects the clock values unchanged.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, CommandLineThenWindow,
    testing::Values(BothPrograms{"SettingThenClick",
                                 {"set", "tv-type=NTSC"},
                                 {"click SettingsHost PhotoTab", "click PhotoPage Burst"},
                                 {{1, "[1,1,1,2,1,0,0,0,0,0,0,0,0,0,]"},
                                  {3, "[1,3,2,1,1,1,17,5,54,13,45,30,1,1,]"}}},
                    BothPrograms{"SettingThenGeneralClick",
                                 {"set", "tv-type=NTSC"},
                                 {"click GeneralPage PowerOffAfter3"},
                                 {{3, "[1,3,2,2,1,1,17,5,54,13,45,30,1,1,]"}}},
                    BothPrograms{"ClockThenClick",
                                 {"clock", "set", "2015-02-28 08:30:00"},
                                 {"click GeneralPage RotationOn"},
                                 {{3, "[1,3,1,1,1,1,28,2,45,8,30,0,2,1,]"}}},
                    BothPrograms{"LanguageThenClose",
                                 {"language", "German"},
                                 {closeWindow},
                                 {{3, "[1,3,1,1,1,1,17,5,54,13,45,30,1,3,]"}}},
                    BothPrograms{"ResetThenClick",
                                 {"reset", "--yes"},
                                 {"click SettingsHost VideoTab", "click VideoPage Hd720P30"},
                                 {{1, "[1,1,2,1,0,0,0,0,0,0,0,0,0,0,]"},
                                  {2, "[1,2,1,2,0,0,0,0,0,0,0,0,0,0,]"},
                                  {3, "[1,3,2,2,1,3,17,5,54,13,45,30,2,0,]"}}},
                    BothPrograms{"SettingsThenClose",
                                 {"set", "tv-type=PAL", "hd=720P30"},
                                 {closeWindow},
                                 {{2, "[1,2,1,2,0,0,0,0,0,0,0,0,0,0,]"}}}),
    [](const testing::TestParamInfo<BothPrograms>& info) { return std::string(info.param.name); });

TEST(WindowThenCommandLine, EachKeepsTheOthersChangeAndTheWindowShowsIt) {
    GuiDrive drive(Fixture);
    DriverSession program(drive);
    ASSERT_EQ(program.Act("click GeneralPage RotationOn"), "ok");
    ASSERT_NO_FATAL_FAILURE(RunCli({"set", "tv-type=NTSC", "fhd=960P"}, drive));

    // Shown within about a second, without any action in the window.
    program.Send("wait 1200");
    const QJsonObject state = program.State();
    EXPECT_EQ(FaceOf(state, dialogs::GeneralPage::Number, dialogs::GeneralPage::Ntsc), "chosen");
    EXPECT_EQ(FaceOf(state, dialogs::GeneralPage::Number, dialogs::GeneralPage::Pal), "plain");
    EXPECT_EQ(FaceOf(state, dialogs::VideoPage::Number, dialogs::VideoPage::Fhd960P), "chosen");

    // This second change is followed by the close with no wait between, so closing must keep the
    // new clock even if the window hasn't shown it yet. Record 3 then mixes both programs:
    // 1,3,46,10,0,0 from this command, and the 2 before the language from the window's rotation
    // click.
    ASSERT_NO_FATAL_FAILURE(RunCli({"clock", "set", "2016-03-01 10:00:00"}, drive));
    ASSERT_EQ(program.Act("close"), "ok");
    program.Send("wait 300");
    const std::string config = drive.Config();
    EXPECT_EQ(Record(config, 1, 3), "[1,3,2,1,1,1,1,3,46,10,0,0,2,1,]");
    EXPECT_EQ(Record(config, 1, 2), "[1,2,2,1,0,0,0,0,0,0,0,0,0,0,]");
}

} // namespace
