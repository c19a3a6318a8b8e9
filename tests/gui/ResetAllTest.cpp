#include "tests/gui/DriverSession.h"
#include "tests/gui/GuiIds.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace gui;

namespace {

// Leaves the question open under the veil, with the pages in Korean and away from the defaults.
void askResetAll(DriverSession& program) {
    ASSERT_EQ(program.act("select 102 1100 6"), "ok");
    ASSERT_EQ(program.act("click 137 1034"), "ok");
    const QJsonObject state = program.state();
    ASSERT_TRUE(window(state, Veil)["visible"].toBool());
    ASSERT_TRUE(window(state, ResetQuestion)["visible"].toBool());
    EXPECT_TRUE(visible(state, ResetQuestion, ResetQuestionText));
    EXPECT_FALSE(visible(state, ResetQuestion, ResetResultText));
    EXPECT_FALSE(visible(state, ResetQuestion, ResetBack));
}

struct Dismissal {
    const char* name;
    const char* command;
};

std::ostream& operator<<(std::ostream& out, const Dismissal& way) {
    return out << way.name;
}

class ResetAllDismissed : public testing::TestWithParam<Dismissal> {};

TEST_P(ResetAllDismissed, LeavesEveryRecordAndTheLanguageAsTheyWere) {
    GuiDrive drive("odd.ActionConfig");
    DriverSession program(drive);
    askResetAll(program);
    const std::string before = drive.config();

    ASSERT_EQ(program.act(GetParam().command), "ok");

    const QJsonObject state = program.state();
    EXPECT_FALSE(window(state, ResetQuestion)["visible"].toBool());
    EXPECT_FALSE(window(state, Veil)["visible"].toBool());
    EXPECT_EQ(drive.config(), before);
    EXPECT_EQ(textOf(state, SettingsHost, PhotoTab), languageText("Korean", "IDC_PHOTO"));
    EXPECT_EQ(faceOf(state, PhotoPage, Photo5MP), "chosen");
    EXPECT_EQ(faceOf(state, VideoPage, Video960P), "chosen");
}

INSTANTIATE_TEST_SUITE_P(Question, ResetAllDismissed,
                         testing::Values(Dismissal{"Cancel", "click 265 1125"},
                                         Dismissal{"Escape", "key 265 escape"}),
                         [](const testing::TestParamInfo<Dismissal>& info) {
                             return std::string(info.param.name);
                         });

TEST(GuiResetAll, OkSwitchesToEnglishAndBackResetsTheRecordsAndPages) {
    GuiDrive drive("odd.ActionConfig");
    DriverSession program(drive);
    askResetAll(program);

    ASSERT_EQ(program.act("click 265 1124"), "ok");

    const QJsonObject answered = program.state();
    EXPECT_TRUE(visible(answered, ResetQuestion, ResetResultText));
    // The question was worded when it opened, before OK switched the pages to English.
    EXPECT_EQ(textOf(answered, ResetQuestion, ResetResultText),
              languageText("Korean", "IDC_RETALL_MSG"));
    EXPECT_FALSE(visible(answered, ResetQuestion, ResetQuestionText));
    EXPECT_FALSE(visible(answered, ResetQuestion, ResetOk));
    EXPECT_FALSE(visible(answered, ResetQuestion, ResetCancel));
    EXPECT_TRUE(visible(answered, ResetQuestion, ResetBack));
    EXPECT_EQ(textOf(answered, SettingsHost, PhotoTab), "Photo");
    EXPECT_EQ(control(answered, MainWindow, LanguageList)["selection"].toInt(), 0);
    EXPECT_EQ(record(drive.config(), 1, 1), "[1,1,2,3,1,0,0,0,0,0,0,0,0,0,]");

    ASSERT_EQ(program.act("click 265 1027"), "ok");

    const std::string config = drive.config();
    EXPECT_EQ(record(config, 1, 1), "[1,1,2,1,0,0,0,0,0,0,0,0,0,0,]");
    EXPECT_EQ(record(config, 1, 2), "[1,2,1,1,0,0,0,0,0,0,0,0,0,0,]");
    EXPECT_EQ(record(config, 1, 3), "[1,3,2,2,1,3,30,11,53,8,15,0,2,0,]");
    const QJsonObject state = program.state();
    EXPECT_FALSE(window(state, ResetQuestion)["visible"].toBool());
    EXPECT_FALSE(window(state, Veil)["visible"].toBool());
    EXPECT_EQ(faceOf(state, PhotoPage, Photo5MP), "chosen");
    EXPECT_EQ(faceOf(state, PhotoPage, PhotoSingle), "chosen");
    EXPECT_EQ(faceOf(state, PhotoPage, PhotoTimeLapse), "plain");
    const QJsonObject intervals = control(state, PhotoPage, IntervalList);
    EXPECT_FALSE(intervals["visible"].toBool());
    EXPECT_EQ(intervals["selection"].toInt(), 0);
    EXPECT_EQ(faceOf(state, VideoPage, Video1080P), "chosen");
    EXPECT_EQ(faceOf(state, VideoPage, Video960P), "plain");
    EXPECT_EQ(faceOf(state, VideoPage, Video720P60), "chosen");
    EXPECT_EQ(faceOf(state, GeneralPage, Ntsc), "chosen");
    EXPECT_EQ(faceOf(state, GeneralPage, PowerOff3), "chosen");
    EXPECT_EQ(faceOf(state, GeneralPage, PowerOff1), "plain");
    EXPECT_EQ(faceOf(state, GeneralPage, RotationOn), "chosen");
    EXPECT_EQ(textOf(state, GeneralPage, RotationOff), "");
}

TEST(GuiResetAll, CancelAfterAnEarlierConfirmedResetChangesNothing) {
    GuiDrive drive("odd.ActionConfig");
    DriverSession program(drive);
    ASSERT_EQ(program.act("click 137 1034"), "ok");
    ASSERT_EQ(program.act("click 265 1124"), "ok");
    ASSERT_EQ(program.act("click 265 1027"), "ok");
    ASSERT_EQ(program.act("click 137 1032"), "ok");
    ASSERT_EQ(program.act("click 138 1036"), "ok");
    drive.markConfig();
    const std::string before = drive.config();

    ASSERT_EQ(program.act("click 137 1034"), "ok");
    ASSERT_EQ(program.act("click 265 1125"), "ok");

    EXPECT_EQ(drive.config(), before);
    EXPECT_EQ(faceOf(program.state(), PhotoPage, Photo3MP), "chosen");
}

} // namespace
