#include "tests/gui/DriverSession.h"
#include "tests/gui/GuiIds.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

using namespace gui;

namespace {

// The camera as "typical.ActionConfig" has it: 16MP, Single, 1080P, 720P60, PAL, power off "1",
// rotation Off, English.
constexpr const char* TypicalPhoto = "[1,1,1,1,1,0,0,0,0,0,0,0,0,0,]";
constexpr const char* TypicalVideo = "[1,2,1,1,0,0,0,0,0,0,0,0,0,0,]";
constexpr const char* TypicalGeneral = "[1,3,1,1,1,1,17,5,54,13,45,30,1,1,]";

struct OptionClick {
    const char* name;
    int tab;
    int page;
    int button;
    std::vector<int> sameRow;
    int group;
    int item;
    const char* storedRecord;
};

std::ostream& operator<<(std::ostream& out, const OptionClick& click) {
    return out << click.name;
}

class OptionButtonClick : public testing::TestWithParam<OptionClick> {};

TEST_P(OptionButtonClick, MarksTheButtonAndStoresItsValueAtOnce) {
    const OptionClick& click = GetParam();
    GuiDrive drive("typical.ActionConfig");
    DriverSession program(drive);
    ASSERT_EQ(program.act("click 137 " + std::to_string(click.tab)), "ok");

    ASSERT_EQ(
        program.act("click " + std::to_string(click.page) + " " + std::to_string(click.button)),
        "ok");

    const QJsonObject state = program.state();
    EXPECT_EQ(faceOf(state, click.page, click.button), "chosen");
    for (const int other : click.sameRow)
        EXPECT_EQ(faceOf(state, click.page, other), "plain") << other;
    const std::string config = drive.config();
    EXPECT_EQ(record(config, click.group, click.item), click.storedRecord);
    EXPECT_EQ(record(config, 1, 1),
              click.group == 1 && click.item == 1 ? click.storedRecord : TypicalPhoto);
    EXPECT_EQ(record(config, 1, 2),
              click.group == 1 && click.item == 2 ? click.storedRecord : TypicalVideo);
    EXPECT_EQ(record(config, 1, 3), click.item == 3 ? click.storedRecord : TypicalGeneral);
}

INSTANTIATE_TEST_SUITE_P(Pages, OptionButtonClick,
                         testing::Values(OptionClick{"Photo5MP",
                                                     PhotoTab,
                                                     PhotoPage,
                                                     Photo5MP,
                                                     {Photo16MP, Photo3MP, PhotoVGA},
                                                     1,
                                                     1,
                                                     "[1,1,2,1,1,0,0,0,0,0,0,0,0,0,]"},
                                         OptionClick{"Photo3MP",
                                                     PhotoTab,
                                                     PhotoPage,
                                                     Photo3MP,
                                                     {Photo16MP, Photo5MP, PhotoVGA},
                                                     1,
                                                     1,
                                                     "[1,1,3,1,1,0,0,0,0,0,0,0,0,0,]"},
                                         OptionClick{"PhotoVGA",
                                                     PhotoTab,
                                                     PhotoPage,
                                                     PhotoVGA,
                                                     {Photo16MP, Photo5MP, Photo3MP},
                                                     1,
                                                     1,
                                                     "[1,1,4,1,1,0,0,0,0,0,0,0,0,0,]"},
                                         OptionClick{"PhotoBurst",
                                                     PhotoTab,
                                                     PhotoPage,
                                                     PhotoBurst,
                                                     {PhotoSingle, PhotoTimeLapse},
                                                     1,
                                                     1,
                                                     "[1,1,1,2,1,0,0,0,0,0,0,0,0,0,]"},
                                         OptionClick{"PhotoTimeLapse",
                                                     PhotoTab,
                                                     PhotoPage,
                                                     PhotoTimeLapse,
                                                     {PhotoSingle, PhotoBurst},
                                                     1,
                                                     1,
                                                     "[1,1,1,3,1,0,0,0,0,0,0,0,0,0,]"},
                                         OptionClick{"Video960P",
                                                     VideoTab,
                                                     VideoPage,
                                                     Video960P,
                                                     {Video1080P},
                                                     1,
                                                     2,
                                                     "[1,2,2,1,0,0,0,0,0,0,0,0,0,0,]"},
                                         OptionClick{"Video720P30",
                                                     VideoTab,
                                                     VideoPage,
                                                     Video720P30,
                                                     {Video720P60},
                                                     1,
                                                     2,
                                                     "[1,2,1,2,0,0,0,0,0,0,0,0,0,0,]"},
                                         OptionClick{"Ntsc",
                                                     GeneralTab,
                                                     GeneralPage,
                                                     Ntsc,
                                                     {Pal},
                                                     1,
                                                     3,
                                                     "[1,3,2,1,1,1,17,5,54,13,45,30,1,1,]"},
                                         OptionClick{"PowerOffOffStoresThree",
                                                     GeneralTab,
                                                     GeneralPage,
                                                     PowerOffOff,
                                                     {PowerOff1, PowerOff3},
                                                     1,
                                                     3,
                                                     "[1,3,1,3,1,1,17,5,54,13,45,30,1,1,]"},
                                         OptionClick{"PowerOffThreeStoresTwo",
                                                     GeneralTab,
                                                     GeneralPage,
                                                     PowerOff3,
                                                     {PowerOffOff, PowerOff1},
                                                     1,
                                                     3,
                                                     "[1,3,1,2,1,1,17,5,54,13,45,30,1,1,]"},
                                         OptionClick{"RotationOn",
                                                     GeneralTab,
                                                     GeneralPage,
                                                     RotationOn,
                                                     {RotationOff},
                                                     1,
                                                     3,
                                                     "[1,3,1,1,1,1,17,5,54,13,45,30,2,1,]"}),
                         [](const testing::TestParamInfo<OptionClick>& info) {
                             return std::string(info.param.name);
                         });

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

TEST_P(ChosenButtonClick, WritesNothing) {
    const ChosenClick& click = GetParam();
    GuiDrive drive("typical.ActionConfig");
    DriverSession program(drive);
    ASSERT_EQ(program.act("click 137 " + std::to_string(click.tab)), "ok");
    drive.markConfig();
    const std::string before = drive.config();

    ASSERT_EQ(
        program.act("click " + std::to_string(click.page) + " " + std::to_string(click.button)),
        "ok");

    EXPECT_EQ(faceOf(program.state(), click.page, click.button), "chosen");
    EXPECT_EQ(drive.config(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, ChosenButtonClick,
    testing::Values(ChosenClick{"Photo16MP", PhotoTab, PhotoPage, Photo16MP},
                    ChosenClick{"PhotoSingle", PhotoTab, PhotoPage, PhotoSingle},
                    ChosenClick{"Video1080P", VideoTab, VideoPage, Video1080P},
                    ChosenClick{"Video720P60", VideoTab, VideoPage, Video720P60},
                    ChosenClick{"Pal", GeneralTab, GeneralPage, Pal},
                    ChosenClick{"PowerOff1", GeneralTab, GeneralPage, PowerOff1},
                    ChosenClick{"RotationOff", GeneralTab, GeneralPage, RotationOff}),
    [](const testing::TestParamInfo<ChosenClick>& info) { return std::string(info.param.name); });

TEST(GuiSettingsTabs, ShowOnlyTheChosenPageAndColourItsTab) {
    GuiDrive drive("typical.ActionConfig");
    DriverSession program(drive);

    ASSERT_EQ(program.act("click 137 1038"), "ok");

    const QJsonObject state = program.state();
    EXPECT_TRUE(window(state, VideoPage)["visible"].toBool());
    EXPECT_FALSE(window(state, GeneralPage)["visible"].toBool());
    EXPECT_FALSE(window(state, PhotoPage)["visible"].toBool());
    EXPECT_EQ(control(state, SettingsHost, VideoTab)["color"].toString(), "#009dc9");
    EXPECT_EQ(control(state, SettingsHost, GeneralTab)["color"].toString(), "#59564b");
    EXPECT_EQ(control(state, SettingsHost, PhotoTab)["color"].toString(), "#59564b");
}

TEST(GuiRotation, OnlyTheChosenRotationButtonKeepsItsTextAfterAClick) {
    GuiDrive drive("typical.ActionConfig");
    DriverSession program(drive);
    const QJsonObject start = program.state();
    EXPECT_EQ(textOf(start, GeneralPage, RotationOff), "Off");
    EXPECT_EQ(textOf(start, GeneralPage, RotationOn), "On");

    ASSERT_EQ(program.act("click 140 1076"), "ok");

    const QJsonObject state = program.state();
    EXPECT_EQ(textOf(state, GeneralPage, RotationOff), "");
    EXPECT_EQ(textOf(state, GeneralPage, RotationOn), "On");
    EXPECT_EQ(control(state, GeneralPage, RotationOn)["frame"].toString(), "sunken");
}

TEST(GuiIntervalList, StoresTheIntervalAndFollowsTheModeRow) {
    GuiDrive drive("typical.ActionConfig");
    DriverSession program(drive);
    ASSERT_EQ(program.act("click 137 1032"), "ok");
    EXPECT_FALSE(visible(program.state(), PhotoPage, IntervalList));
    ASSERT_EQ(program.act("click 138 1040"), "ok");
    ASSERT_TRUE(visible(program.state(), PhotoPage, IntervalList));

    ASSERT_EQ(program.act("select 138 1100 2"), "ok");
    EXPECT_EQ(record(drive.config(), 1, 1), "[1,1,1,3,3,0,0,0,0,0,0,0,0,0,]");
    EXPECT_EQ(faceOf(program.state(), PhotoPage, PhotoTimeLapse), "chosen");

    ASSERT_EQ(program.act("click 138 1041"), "ok");
    EXPECT_FALSE(visible(program.state(), PhotoPage, IntervalList));
    EXPECT_EQ(record(drive.config(), 1, 1), "[1,1,1,2,3,0,0,0,0,0,0,0,0,0,]");

    ASSERT_EQ(program.act("click 138 1040"), "ok");
    const QJsonObject intervals = control(program.state(), PhotoPage, IntervalList);
    EXPECT_TRUE(intervals["visible"].toBool());
    EXPECT_EQ(intervals["selection"].toInt(), 2);
    EXPECT_EQ(intervals["text"].toString(), "30 sec");
}

} // namespace
