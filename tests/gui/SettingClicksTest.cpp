// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/dialogs/GeneralPageTable.h"
#include "resources/dialogs/PhotoPageTable.h"
#include "resources/dialogs/SettingsHostTable.h"
#include "resources/dialogs/VideoPageTable.h"
#include "tests/gui/DriverSession.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

// The camera as "typical.ActionConfig" has it: 16MP, Single, 1080P, 720P60, PAL, power off "1",
// rotation Off, English.
constexpr const char* TypicalPhoto = "[1,1,1,1,1,0,0,0,0,0,0,0,0,0,]";
// The first two numbers are the group and item that Record is asked for. Here the third, 1, stands
// for 1080P and the fourth, 1, for 720P60.
constexpr const char* TypicalVideo = "[1,2,1,1,0,0,0,0,0,0,0,0,0,0,]";
// The third number is the TV standard, 1 for PAL, the fourth the power off choice and the
// thirteenth the rotation, 1 for Off. The clicks tested below have to leave the numbers from 17 to
// 30 as they are.
constexpr const char* TypicalGeneral = "[1,3,1,1,1,1,17,5,54,13,45,30,1,1,]";

// One row of the table: which button to click, which of its neighbours must lose their mark, and
// which record must then hold the new value.
struct OptionClick {
    const char* name;
    int tab;
    int page;
    int button;
    // The other buttons of the same choice, which must all turn plain. A button left out here is
    // simply not checked.
    std::vector<int> sameRow;
    int group;
    int item;
    // The full text of the record after the click, so that a change to any of its other numbers
    // fails the test too.
    const char* storedRecord;
};

std::ostream& operator<<(std::ostream& out, const OptionClick& click) {
    return out << click.name;
}

class OptionButtonClick : public testing::TestWithParam<OptionClick> {};

// Each row starts a new program on a new typical drive, so no click builds on an earlier one. The
// test opens the page, clicks, and then checks the faces and all three records without any save
// step in between.
TEST_P(OptionButtonClick, MarksTheButtonAndStoresItsValueAtOnce) {
    const OptionClick& click = GetParam();
    GuiDrive drive("typical.ActionConfig");
    DriverSession program(drive);
    // The page has to be opened first, since the driver refuses a click on a control that is
    // hidden. For the General page, which is open from the start, the click changes nothing that
    // matters here.
    ASSERT_EQ(program.Act("click SettingsHost " + std::to_string(click.tab)), "ok");

    // The driver takes numbers in place of names for page and button, which lets the table use the
    // constants of the dialog tables.
    ASSERT_EQ(
        program.Act("click " + std::to_string(click.page) + " " + std::to_string(click.button)),
        "ok");

    const QJsonObject state = program.State();
    EXPECT_EQ(FaceOf(state, click.page, click.button), "chosen");
    for (const int other : click.sameRow)
        EXPECT_EQ(FaceOf(state, click.page, other), "plain") << other;
    // Read once, so that the checks below all look at the same contents.
    const std::string config = drive.Config();
    EXPECT_EQ(Record(config, click.group, click.item), click.storedRecord);
    // Only the record named by the row may change. For Photo5MP, group 1 item 1, this expects the
    // stored record, while the two checks below expect TypicalVideo and TypicalGeneral.
    EXPECT_EQ(Record(config, 1, 1),
              click.group == 1 && click.item == 1 ? click.storedRecord : TypicalPhoto);
    EXPECT_EQ(Record(config, 1, 2),
              click.group == 1 && click.item == 2 ? click.storedRecord : TypicalVideo);
    // The item alone decides here, because every row of the table has group 1. A row with another
    // group and item 3 would need the group tested as well.
    EXPECT_EQ(Record(config, 1, 3), click.item == 3 ? click.storedRecord : TypicalGeneral);
}

// Each stored record differs from its typical one in exactly one number: Photo5MP turns the third
// from 1 to 2, RotationOn the thirteenth. The power off values do not follow the captions: after 1
// is stored as 1, after 3 as 2 and never as 3.
INSTANTIATE_TEST_SUITE_P(
    Pages, OptionButtonClick,
    testing::Values(
        OptionClick{"Photo5MP",
                    dialogs::SettingsHost::PhotoTab,
                    dialogs::PhotoPage::Number,
                    dialogs::PhotoPage::Resolution5MP,
                    {dialogs::PhotoPage::Resolution16MP, dialogs::PhotoPage::Resolution3MP,
                     dialogs::PhotoPage::ResolutionVga},
                    1,
                    1,
                    "[1,1,2,1,1,0,0,0,0,0,0,0,0,0,]"},
        OptionClick{"Photo3MP",
                    dialogs::SettingsHost::PhotoTab,
                    dialogs::PhotoPage::Number,
                    dialogs::PhotoPage::Resolution3MP,
                    {dialogs::PhotoPage::Resolution16MP, dialogs::PhotoPage::Resolution5MP,
                     dialogs::PhotoPage::ResolutionVga},
                    1,
                    1,
                    "[1,1,3,1,1,0,0,0,0,0,0,0,0,0,]"},
        OptionClick{"PhotoVGA",
                    dialogs::SettingsHost::PhotoTab,
                    dialogs::PhotoPage::Number,
                    dialogs::PhotoPage::ResolutionVga,
                    {dialogs::PhotoPage::Resolution16MP, dialogs::PhotoPage::Resolution5MP,
                     dialogs::PhotoPage::Resolution3MP},
                    1,
                    1,
                    "[1,1,4,1,1,0,0,0,0,0,0,0,0,0,]"},
        OptionClick{"PhotoBurst",
                    dialogs::SettingsHost::PhotoTab,
                    dialogs::PhotoPage::Number,
                    dialogs::PhotoPage::Burst,
                    {dialogs::PhotoPage::Single, dialogs::PhotoPage::TimeLapse},
                    1,
                    1,
                    "[1,1,1,2,1,0,0,0,0,0,0,0,0,0,]"},
        OptionClick{"PhotoTimeLapse",
                    dialogs::SettingsHost::PhotoTab,
                    dialogs::PhotoPage::Number,
                    dialogs::PhotoPage::TimeLapse,
                    {dialogs::PhotoPage::Single, dialogs::PhotoPage::Burst},
                    1,
                    1,
                    "[1,1,1,3,1,0,0,0,0,0,0,0,0,0,]"},
        OptionClick{"Video960P",
                    dialogs::SettingsHost::VideoTab,
                    dialogs::VideoPage::Number,
                    dialogs::VideoPage::Fhd960P,
                    {dialogs::VideoPage::Fhd1080P},
                    1,
                    2,
                    "[1,2,2,1,0,0,0,0,0,0,0,0,0,0,]"},
        OptionClick{"Video720P30",
                    dialogs::SettingsHost::VideoTab,
                    dialogs::VideoPage::Number,
                    dialogs::VideoPage::Hd720P30,
                    {dialogs::VideoPage::Hd720P60},
                    1,
                    2,
                    "[1,2,1,2,0,0,0,0,0,0,0,0,0,0,]"},
        OptionClick{"Ntsc",
                    dialogs::SettingsHost::GeneralTab,
                    dialogs::GeneralPage::Number,
                    dialogs::GeneralPage::Ntsc,
                    {dialogs::GeneralPage::Pal},
                    1,
                    3,
                    "[1,3,2,1,1,1,17,5,54,13,45,30,1,1,]"},
        OptionClick{"PowerOffOffStoresThree",
                    dialogs::SettingsHost::GeneralTab,
                    dialogs::GeneralPage::Number,
                    dialogs::GeneralPage::PowerOffNever,
                    {dialogs::GeneralPage::PowerOffAfter1, dialogs::GeneralPage::PowerOffAfter3},
                    1,
                    3,
                    "[1,3,1,3,1,1,17,5,54,13,45,30,1,1,]"},
        OptionClick{"PowerOffThreeStoresTwo",
                    dialogs::SettingsHost::GeneralTab,
                    dialogs::GeneralPage::Number,
                    dialogs::GeneralPage::PowerOffAfter3,
                    {dialogs::GeneralPage::PowerOffNever, dialogs::GeneralPage::PowerOffAfter1},
                    1,
                    3,
                    "[1,3,1,2,1,1,17,5,54,13,45,30,1,1,]"},
        OptionClick{"RotationOn",
                    dialogs::SettingsHost::GeneralTab,
                    dialogs::GeneralPage::Number,
                    dialogs::GeneralPage::RotationOn,
                    {dialogs::GeneralPage::RotationOff},
                    1,
                    3,
                    "[1,3,1,1,1,1,17,5,54,13,45,30,2,1,]"}),
    [](const testing::TestParamInfo<OptionClick>& info) { return std::string(info.param.name); });

// Needs no neighbours and no record, since the button is already chosen and nothing is expected to
// change.
struct ChosenClick {
    const char* name;
    int tab;
    int page;
    int button;
};

std::ostream& operator<<(std::ostream& out, const ChosenClick& click) {
    return out << click.name;
}

class ChosenButtonClick : public testing::TestWithParam<ChosenClick> {};

// Clicking the button that is already chosen must neither take its mark away nor touch the card.
TEST_P(ChosenButtonClick, WritesNothing) {
    const ChosenClick& click = GetParam();
    GuiDrive drive("typical.ActionConfig");
    DriverSession program(drive);
    ASSERT_EQ(program.Act("click SettingsHost " + std::to_string(click.tab)), "ok");
    // Comes after the tab click and before the snapshot, so the comparison at the end is about the
    // button click only.
    drive.MarkConfig();
    const std::string before = drive.Config();

    ASSERT_EQ(
        program.Act("click " + std::to_string(click.page) + " " + std::to_string(click.button)),
        "ok");

    EXPECT_EQ(FaceOf(program.State(), click.page, click.button), "chosen");
    EXPECT_EQ(drive.Config(), before);
}

// One button for each choice on the three pages, namely the one the typical records select. If the
// typical config changes, these rows have to follow, or a click would really store something.
INSTANTIATE_TEST_SUITE_P(
    Pages, ChosenButtonClick,
    testing::Values(ChosenClick{"Photo16MP", dialogs::SettingsHost::PhotoTab,
                                dialogs::PhotoPage::Number, dialogs::PhotoPage::Resolution16MP},
                    ChosenClick{"PhotoSingle", dialogs::SettingsHost::PhotoTab,
                                dialogs::PhotoPage::Number, dialogs::PhotoPage::Single},
                    ChosenClick{"Video1080P", dialogs::SettingsHost::VideoTab,
                                dialogs::VideoPage::Number, dialogs::VideoPage::Fhd1080P},
                    ChosenClick{"Video720P60", dialogs::SettingsHost::VideoTab,
                                dialogs::VideoPage::Number, dialogs::VideoPage::Hd720P60},
                    ChosenClick{"Pal", dialogs::SettingsHost::GeneralTab,
                                dialogs::GeneralPage::Number, dialogs::GeneralPage::Pal},
                    ChosenClick{"PowerOff1", dialogs::SettingsHost::GeneralTab,
                                dialogs::GeneralPage::Number, dialogs::GeneralPage::PowerOffAfter1},
                    ChosenClick{"RotationOff", dialogs::SettingsHost::GeneralTab,
                                dialogs::GeneralPage::Number, dialogs::GeneralPage::RotationOff}),
    [](const testing::TestParamInfo<ChosenClick>& info) { return std::string(info.param.name); });

// The General page and its tab are the chosen ones at start, so this checks both halves of a
// switch: the new page appears in the highlight colour, and the old one is hidden with its tab
// back in the plain colour.
TEST(GuiSettingsTabs, ShowOnlyTheChosenPageAndColourItsTab) {
    GuiDrive drive("typical.ActionConfig");
    DriverSession program(drive);

    ASSERT_EQ(program.Act("click SettingsHost VideoTab"), "ok");

    const QJsonObject state = program.State();
    EXPECT_TRUE(Window(state, dialogs::VideoPage::Number)["visible"].toBool());
    EXPECT_FALSE(Window(state, dialogs::GeneralPage::Number)["visible"].toBool());
    EXPECT_FALSE(Window(state, dialogs::PhotoPage::Number)["visible"].toBool());
    EXPECT_EQ(
        Control(state, dialogs::SettingsHost::Number, dialogs::SettingsHost::VideoTab)["color"]
            .toString(),
        "#009dc9");
    EXPECT_EQ(
        Control(state, dialogs::SettingsHost::Number, dialogs::SettingsHost::GeneralTab)["color"]
            .toString(),
        "#8c8878");
    EXPECT_EQ(
        Control(state, dialogs::SettingsHost::Number, dialogs::SettingsHost::PhotoTab)["color"]
            .toString(),
        "#8c8878");
}

// At start both captions show, whichever button is chosen. The first click changes that: from then
// on the button not chosen has an empty text.
TEST(GuiRotation, OnlyTheChosenRotationButtonKeepsItsTextAfterAClick) {
    GuiDrive drive("typical.ActionConfig");
    DriverSession program(drive);
    const QJsonObject start = program.State();
    EXPECT_EQ(TextOf(start, dialogs::GeneralPage::Number, dialogs::GeneralPage::RotationOff),
              "Off");
    EXPECT_EQ(TextOf(start, dialogs::GeneralPage::Number, dialogs::GeneralPage::RotationOn), "On");

    ASSERT_EQ(program.Act("click GeneralPage RotationOn"), "ok");

    const QJsonObject state = program.State();
    EXPECT_EQ(TextOf(state, dialogs::GeneralPage::Number, dialogs::GeneralPage::RotationOff), "");
    EXPECT_EQ(TextOf(state, dialogs::GeneralPage::Number, dialogs::GeneralPage::RotationOn), "On");
    // The chosen button is told apart by its pressed-in frame as well as by its caption.
    EXPECT_EQ(
        Control(state, dialogs::GeneralPage::Number, dialogs::GeneralPage::RotationOn)["frame"]
            .toString(),
        "sunken");
}

// Follows one interval through a change of mode and back, to show that hiding the list does not
// lose the value.
TEST(GuiIntervalList, StoresTheIntervalAndFollowsTheModeRow) {
    GuiDrive drive("typical.ActionConfig");
    DriverSession program(drive);
    ASSERT_EQ(program.Act("click SettingsHost PhotoTab"), "ok");
    // The typical mode is Single, and the list is there only for TimeLapse.
    EXPECT_FALSE(
        Visible(program.State(), dialogs::PhotoPage::Number, dialogs::PhotoPage::IntervalList));
    ASSERT_EQ(program.Act("click PhotoPage TimeLapse"), "ok");
    ASSERT_TRUE(
        Visible(program.State(), dialogs::PhotoPage::Number, dialogs::PhotoPage::IntervalList));

    ASSERT_EQ(program.Act("select PhotoPage IntervalList 2"), "ok");
    // The fifth number is the list index plus one: entry 2 is stored as 3. The fourth, 3, is the
    // time lapse mode set by the click before.
    EXPECT_EQ(Record(drive.Config(), 1, 1), "[1,1,1,3,3,0,0,0,0,0,0,0,0,0,]");
    EXPECT_EQ(FaceOf(program.State(), dialogs::PhotoPage::Number, dialogs::PhotoPage::TimeLapse),
              "chosen");

    ASSERT_EQ(program.Act("click PhotoPage Burst"), "ok");
    EXPECT_FALSE(
        Visible(program.State(), dialogs::PhotoPage::Number, dialogs::PhotoPage::IntervalList));
    // Only the mode changes, from 3 to 2. The interval stays at 3 although Burst does not show it.
    EXPECT_EQ(Record(drive.Config(), 1, 1), "[1,1,1,2,3,0,0,0,0,0,0,0,0,0,]");

    ASSERT_EQ(program.Act("click PhotoPage TimeLapse"), "ok");
    const QJsonObject intervals =
        Control(program.State(), dialogs::PhotoPage::Number, dialogs::PhotoPage::IntervalList);
    EXPECT_TRUE(intervals["visible"].toBool());
    // The stored 3 comes back as index 2, the entry with the text "30 sec".
    EXPECT_EQ(intervals["selection"].toInt(), 2);
    EXPECT_EQ(intervals["text"].toString(), "30 sec");
}

} // namespace
