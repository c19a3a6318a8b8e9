// SPDX-License-Identifier: GPL-3.0-or-later
// Each command against the window's matching clicks, through the driver, on two copies of the
// same drive: "ActionConfig" must end up with the same bytes.

#include "tests/cli/CliRun.h"
#include "tests/gui/DriverSession.h"

#include <gtest/gtest.h>

#include <ostream>
#include <tuple>

using clitest::RunInProcess;

namespace {

// Both fixtures are as the window leaves them, so opening the window rewrites no byte and the
// comparison sees the click alone. "rig-first" holds the first value of every setting,
// "rig-second" another one.
constexpr const char* First = "rig-first.ActionConfig";
constexpr const char* Second = "rig-second.ActionConfig";

// One change told twice, as command-line arguments and as driver commands, with the fixture both
// copies start from.
struct WindowMatch {
    const char* name;
    // Must not already hold the value the case sets, or the test's check for a change fails: 16MP
    // starts from rig-second, VGA from rig-first.
    const char* fixture;
    std::vector<std::string> cliArgs; // the camera folder follows
    // Sent in this order, and each must answer "ok", so the tab of the photo or video page goes
    // before the buttons on it.
    std::vector<std::string> clicks;
};

// Shown by GoogleTest in place of the struct's bytes when a case fails.
std::ostream& operator<<(std::ostream& out, const WindowMatch& match) {
    return out << match.name;
}

// Runs the command line on one copy and the clicks on the other; gives both drives back.
void RunBoth(const WindowMatch& match, const GuiDrive& cliDrive, const GuiDrive& windowDrive) {
    // A copy, because the shared case is const and the folder differs from run to run.
    std::vector<std::string> args = match.cliArgs;
    args.push_back(cliDrive.Root().string());
    const auto result = RunInProcess(args);
    // Not fatal, so the clicks still run and the caller can compare both files.
    EXPECT_EQ(result.status, 0) << result.err;

    // The session lives until this function returns, so it is destroyed before the caller reads
    // the window's file.
    DriverSession program(windowDrive);
    // A click that fails leaves this function only; the caller goes on to compare the files and
    // reports that as well.
    for (const std::string& click : match.clicks)
        ASSERT_EQ(program.Act(click), "ok") << click;
}

class SameBytesAsTheWindow : public testing::TestWithParam<WindowMatch> {};

TEST_P(SameBytesAsTheWindow, AfterTheCommandAndAfterTheClicks) {
    const WindowMatch& match = GetParam();
    GuiDrive cliDrive(match.fixture);
    GuiDrive windowDrive(match.fixture);
    const std::string before = cliDrive.Config();

    RunBoth(match, cliDrive, windowDrive);

    // Without this, a command and clicks that both did nothing would leave equal files and pass.
    EXPECT_NE(cliDrive.Config(), before) << "the command changed nothing";
    EXPECT_EQ(cliDrive.Config(), windowDrive.Config());
}

// These strings must stay above oddChanges: objects in one source file are initialised in the
// order of their definition, and that array copies them while it is built.
const std::string photoTab = "click SettingsHost PhotoTab";
const std::string videoTab = "click SettingsHost VideoTab";
// Several cases click on the General page without this, straight after the window opens; the page
// is expected to take clicks then.
const std::string generalTab = "click SettingsHost GeneralTab";

// Names the page and the control on it. The tab isn't included, so a case has to send that itself.
std::string Photo(const std::string& button) {
    return "click PhotoPage " + button;
}
std::string Video(const std::string& button) {
    return "click VideoPage " + button;
}
std::string General(const std::string& button) {
    return "click GeneralPage " + button;
}
// Items count from 0, while the card numbers the same list from 1 and keeps 0 for the reset value:
// Interval(3) picks 60 seconds, stored as 4.
std::string Interval(int item) {
    return "select PhotoPage IntervalList " + std::to_string(item);
}
// Counts from 0 as well: Language(2) is German, stored as 3. The list belongs to the main window,
// so the cases click no tab for it.
std::string Language(int item) {
    return "select MainWindow LanguageList " + std::to_string(item);
}

// Values are typed in differing case (5mp, vga, TIME-LAPSE) while the bytes must equal the
// window's, so names have to match without regard to case. The interval cases on rig-first switch
// to time-lapse first, on both sides, because that fixture holds single; Interval5 starts from
// rig-second, which is in time-lapse already. The last case gives its keys in the reverse order of
// the records they belong to, and the result must still be the same.
INSTANTIATE_TEST_SUITE_P(
    SetEveryKeyAndValue, SameBytesAsTheWindow,
    testing::Values(
        WindowMatch{"Photo16MP",
                    Second,
                    {"set", "photo-resolution=16MP"},
                    {photoTab, Photo("Resolution16MP")}},
        WindowMatch{
            "Photo5MP", First, {"set", "photo-resolution=5mp"}, {photoTab, Photo("Resolution5MP")}},
        WindowMatch{
            "Photo3MP", First, {"set", "photo-resolution=3MP"}, {photoTab, Photo("Resolution3MP")}},
        WindowMatch{
            "PhotoVGA", First, {"set", "photo-resolution=vga"}, {photoTab, Photo("ResolutionVga")}},
        WindowMatch{"Single", Second, {"set", "photo-mode=single"}, {photoTab, Photo("Single")}},
        WindowMatch{"Burst", First, {"set", "photo-mode=Burst"}, {photoTab, Photo("Burst")}},
        WindowMatch{
            "TimeLapse", First, {"set", "photo-mode=time-lapse"}, {photoTab, Photo("TimeLapse")}},
        WindowMatch{"Interval5", Second, {"set", "interval=5"}, {photoTab, Interval(0)}},
        WindowMatch{"Interval10",
                    First,
                    {"set", "photo-mode=time-lapse", "interval=10"},
                    {photoTab, Photo("TimeLapse"), Interval(1)}},
        WindowMatch{"Interval30",
                    First,
                    {"set", "photo-mode=TIME-LAPSE", "interval=30"},
                    {photoTab, Photo("TimeLapse"), Interval(2)}},
        WindowMatch{"Interval60",
                    First,
                    {"set", "photo-mode=time-lapse", "interval=60"},
                    {photoTab, Photo("TimeLapse"), Interval(3)}},
        WindowMatch{"Fhd1080P", Second, {"set", "fhd=1080p"}, {videoTab, Video("Fhd1080P")}},
        WindowMatch{"Fhd960P", First, {"set", "fhd=960P"}, {videoTab, Video("Fhd960P")}},
        WindowMatch{"Hd720P60", Second, {"set", "hd=720P60"}, {videoTab, Video("Hd720P60")}},
        WindowMatch{"Hd720P30", First, {"set", "hd=720p30"}, {videoTab, Video("Hd720P30")}},
        WindowMatch{"Pal", Second, {"set", "tv-type=PAL"}, {generalTab, General("Pal")}},
        WindowMatch{"Ntsc", First, {"set", "tv-type=ntsc"}, {generalTab, General("Ntsc")}},
        WindowMatch{
            "PowerOffOff", First, {"set", "auto-power-off=off"}, {General("PowerOffNever")}},
        WindowMatch{"PowerOff1", Second, {"set", "auto-power-off=1"}, {General("PowerOffAfter1")}},
        WindowMatch{"PowerOff3", First, {"set", "auto-power-off=3"}, {General("PowerOffAfter3")}},
        WindowMatch{"RotationOff", Second, {"set", "auto-rotation=OFF"}, {General("RotationOff")}},
        WindowMatch{"RotationOn", First, {"set", "auto-rotation=on"}, {General("RotationOn")}},
        WindowMatch{"English", Second, {"set", "language=english"}, {Language(0)}},
        WindowMatch{"French", First, {"set", "language=French"}, {Language(1)}},
        WindowMatch{"German", First, {"set", "language=German"}, {Language(2)}},
        WindowMatch{"Italian", First, {"set", "language=Italian"}, {Language(3)}},
        WindowMatch{"Japanese", First, {"set", "language=Japanese"}, {Language(4)}},
        WindowMatch{"Spanish", First, {"set", "language=spanish"}, {Language(5)}},
        WindowMatch{"Korean", First, {"set", "language=Korean"}, {Language(6)}},
        WindowMatch{
            "SimplifiedChinese", First, {"set", "language=Simplified Chinese"}, {Language(7)}},
        WindowMatch{
            "TraditionalChinese", First, {"set", "language=traditional chinese"}, {Language(8)}},
        WindowMatch{
            "SeveralAtOnce",
            First,
            {"set", "tv-type=NTSC", "fhd=960P", "photo-resolution=VGA"},
            {General("Ntsc"), videoTab, Video("Fhd960P"), photoTab, Photo("ResolutionVga")}}),
    [](const testing::TestParamInfo<WindowMatch>& info) { return std::string(info.param.name); });

// `--yes` stands for the question the window asks, which the clicks answer with Ok and then leave
// with Back. The clock goes through its dialog: date, then time, and Ok last. Its time is a fixed
// one, so both sides write the same bytes whenever the test runs. The format request reaches the
// page as a command, not as a click on a button.
INSTANTIATE_TEST_SUITE_P(
    OtherCommands, SameBytesAsTheWindow,
    testing::Values(WindowMatch{"LanguageCommand", First, {"language", "Korean"}, {Language(6)}},
                    WindowMatch{"ClockSet",
                                First,
                                {"clock", "set", "2015-02-28 08:30:00"},
                                {General("SetClock"), "date DateTimeSet Calendar 2015-02-28",
                                 "time DateTimeSet TimePicker 08:30:00", "click DateTimeSet Ok"}},
                    WindowMatch{"ResetAll",
                                Second,
                                {"reset", "--yes"},
                                {"click SettingsHost ResetAll", "click ResetQuestion Ok",
                                 "click ResetQuestion Back"}},
                    WindowMatch{"FormatRequest",
                                First,
                                {"format", "--yes"},
                                {"command GeneralPage FormatOk", "click ResetQuestion Ok",
                                 "click ResetQuestion Back"}}),
    [](const testing::TestParamInfo<WindowMatch>& info) { return std::string(info.param.name); });

// Like WindowMatch but without a fixture, as the test below gives every case the same untidy one.
struct RecordMatch {
    const char* name;
    std::vector<std::string> cliArgs;
    std::vector<std::string> clicks;
    // The record's second number: 1 photo, 2 video, 3 general. It must be the record that holds
    // the setting in cliArgs, or the check for a change fails.
    int item;
};

std::ostream& operator<<(std::ostream& out, const RecordMatch& match) {
    return out << match.name;
}

// On a file the window tidies when it opens (stray fields, interval 0) only the record the
// command changes can be compared: it must carry the same zeroed fields and interval.
class SameRecordAsTheWindow : public testing::TestWithParam<RecordMatch> {};

TEST_P(SameRecordAsTheWindow, OnAnUntidyFile) {
    const RecordMatch& match = GetParam();
    // Wrapped as a WindowMatch so that RunBoth can be used as it stands.
    const WindowMatch both{match.name, "odd.ActionConfig", match.cliArgs, match.clicks};
    GuiDrive cliDrive(both.fixture);
    GuiDrive windowDrive(both.fixture);
    const std::string before = Record(cliDrive.Config(), 1, match.item);

    RunBoth(both, cliDrive, windowDrive);

    // Shows that the command touched the record; two equal records alone would not.
    EXPECT_NE(Record(cliDrive.Config(), 1, match.item), before);
    EXPECT_EQ(Record(cliDrive.Config(), 1, match.item),
              Record(windowDrive.Config(), 1, match.item));
}

// One case for each record that holds settings: photo-resolution lives in record 1, hd in 2 and
// tv-type in 3.
INSTANTIATE_TEST_SUITE_P(
    StrayFields, SameRecordAsTheWindow,
    testing::Values(RecordMatch{"Photo",
                                {"set", "photo-resolution=VGA"},
                                {photoTab, Photo("ResolutionVga")},
                                1},
                    RecordMatch{"Video", {"set", "hd=720P30"}, {videoTab, Video("Hd720P30")}, 2},
                    RecordMatch{"General", {"set", "tv-type=PAL"}, {General("Pal")}, 3}),
    [](const testing::TestParamInfo<RecordMatch>& info) { return std::string(info.param.name); });

// Odd cards: the window tidies a card when it opens, so the command line's copy is opened and
// closed in the window first; after that both roads must leave the same bytes, whatever the
// card's oddity.
struct OddCard {
    // Comes first in the test's name, before the name of the change, so it may hold only letters,
    // digits or underscores.
    const char* name;
    const char* fixture;
};

// Every card meets every change, so a new row here adds one test for each row of oddChanges.
const OddCard oddCards[] = {
    {"NulInAField", "../config/nul-in-clock.ActionConfig"},
    {"HandEdited", "../config/messy.ActionConfig"}, // comments, blanks, LF-only, text after "]"
    {"StrayFields", "odd.ActionConfig"},
    {"ThirteenFields", "thirteen-fields.ActionConfig"},
    {"FifteenFields", "fifteen-fields.ActionConfig"},
    {"DuplicateRecords", "duplicates.ActionConfig"},
    {"NumbersPastInt", "past-int.ActionConfig"},
    {"CrOnlyLines", "cr-only.ActionConfig"},
};

// Every kind of change, and each two-valued setting both ways.
const WindowMatch oddChanges[] = {
    {"Photo", "", {"set", "photo-resolution=VGA"}, {photoTab, Photo("ResolutionVga")}},
    {"Interval",
     "",
     {"set", "photo-mode=time-lapse", "interval=30"},
     {photoTab, Photo("TimeLapse"), Interval(2)}},
    {"Video",
     "",
     {"set", "fhd=960P", "hd=720P30"},
     {videoTab, Video("Fhd960P"), Video("Hd720P30")}},
    {"VideoBack",
     "",
     {"set", "fhd=1080P", "hd=720P60"},
     {videoTab, Video("Fhd1080P"), Video("Hd720P60")}},
    {"Ntsc", "", {"set", "tv-type=NTSC"}, {General("Ntsc")}},
    {"Pal", "", {"set", "tv-type=PAL"}, {General("Pal")}},
    {"PowerOff", "", {"set", "auto-power-off=off"}, {General("PowerOffNever")}},
    {"RotationOn", "", {"set", "auto-rotation=on"}, {General("RotationOn")}},
    {"RotationOff", "", {"set", "auto-rotation=off"}, {General("RotationOff")}},
    {"Language", "", {"language", "Korean"}, {Language(6)}},
    {"ClockSet",
     "",
     {"clock", "set", "2015-02-28 08:30:00"},
     {General("SetClock"), "date DateTimeSet Calendar 2015-02-28",
      "time DateTimeSet TimePicker 08:30:00", "click DateTimeSet Ok"}},
    {"ResetAll",
     "",
     {"reset", "--yes"},
     {"click SettingsHost ResetAll", "click ResetQuestion Ok", "click ResetQuestion Back"}},
    {"FormatRequest",
     "",
     {"format", "--yes"},
     {"command GeneralPage FormatOk", "click ResetQuestion Ok", "click ResetQuestion Back"}},
};

using OddChange = std::tuple<OddCard, WindowMatch>;

// Takes card and change as a pair; the fixture in the change itself stays empty and is filled in
// by the test.
class SameBytesOnAnOddCard : public testing::TestWithParam<OddChange> {};

TEST_P(SameBytesOnAnOddCard, AfterTheWindowsTidy) {
    const auto& [card, change] = GetParam();
    GuiDrive cliDrive(card.fixture);
    GuiDrive windowDrive(card.fixture);
    {
        // The braces end this session before the command runs on the same drive.
        DriverSession tidy(cliDrive);
        ASSERT_EQ(tidy.Act("close"), "ok");
        // The answer "ended" tells that the program is gone, so the window can't write to the card
        // while the command works on it.
        ASSERT_EQ(tidy.Send("wait 0"), "ended");
    }

    // The card's fixture takes the place of the empty one in the change. windowDrive needs no
    // tidying beforehand, as RunBoth opens the window on it for the clicks.
    RunBoth(WindowMatch{change.name, card.fixture, change.cliArgs, change.clicks}, cliDrive,
            windowDrive);

    // There is no check for a change here: a card may already hold the value, as settings with two
    // values are set both ways.
    EXPECT_EQ(cliDrive.Config(), windowDrive.Config());
}

// Combine pairs 8 cards with 13 changes, which makes 104 tests.
INSTANTIATE_TEST_SUITE_P(EveryChange, SameBytesOnAnOddCard,
                         testing::Combine(testing::ValuesIn(oddCards),
                                          testing::ValuesIn(oddChanges)),
                         [](const testing::TestParamInfo<OddChange>& info) {
                             // The two names are joined, as in CrOnlyLinesPal, and the result must
                             // be unique within the suite.
                             return std::string(std::get<0>(info.param).name) +
                                    std::get<1>(info.param).name;
                         });

// Choosing a language changes two files: the card's, compared by the LanguageCommand case above,
// and the program's own, compared here.
TEST(SameLanguageChoiceAsTheWindow, BothWriteTheProgramsSettingsFile) {
    const WindowMatch match{"LanguageCommand", First, {"language", "Korean"}, {Language(6)}};
    GuiDrive cliDrive(match.fixture);
    GuiDrive windowDrive(match.fixture);

    RunBoth(match, cliDrive, windowDrive);

    // Looks for the value itself first, so two files that both lack it don't pass as equal.
    EXPECT_NE(cliDrive.Read("setting.ini").find("Language=Korean"), std::string::npos)
        << cliDrive.Read("setting.ini");
    EXPECT_EQ(cliDrive.Read("setting.ini"), windowDrive.Read("setting.ini"));
}

} // namespace
