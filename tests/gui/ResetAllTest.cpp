// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/dialogs/GeneralPageTable.h"
#include "resources/dialogs/MainWindowTable.h"
#include "resources/dialogs/PhotoPageTable.h"
#include "resources/dialogs/ResetQuestionTable.h"
#include "resources/dialogs/SettingsHostTable.h"
#include "resources/dialogs/VeilTable.h"
#include "resources/dialogs/VideoPageTable.h"
#include "tests/gui/DriverSession.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Leaves the question open under the veil, with the pages in Korean and away from the defaults.
void AskResetAll(DriverSession& program) {
    // The ASSERT macros leave a function by a plain return, so this helper has to stay void.
    ASSERT_EQ(program.Act("select MainWindow LanguageList 6"), "ok");
    // From here on the question is only open: nothing is reset until its Ok is clicked, so a test
    // can still go either way.
    ASSERT_EQ(program.Act("click SettingsHost ResetAll"), "ok");
    const QJsonObject state = program.State();
    ASSERT_TRUE(Window(state, dialogs::Veil::Number)["visible"].toBool());
    ASSERT_TRUE(Window(state, dialogs::ResetQuestion::Number)["visible"].toBool());
    EXPECT_TRUE(
        Visible(state, dialogs::ResetQuestion::Number, dialogs::ResetQuestion::ResetQuestionText));
    EXPECT_FALSE(
        Visible(state, dialogs::ResetQuestion::Number, dialogs::ResetQuestion::ResetDoneText));
    // Back belongs to the second stage of the same window. It shows once Ok has been answered,
    // together with the done text.
    EXPECT_FALSE(Visible(state, dialogs::ResetQuestion::Number, dialogs::ResetQuestion::Back));
}

struct Dismissal {
    // Becomes the last part of the test's name, so it has to be unique in the suite and made of
    // letters, digits or underscores.
    const char* name;
    // The whole driver command, sent as it stands, so a button click and a key press can share one
    // test body.
    const char* command;
};

// GoogleTest finds this operator by the argument's type and prints the name in its messages;
// without it the struct would be shown as raw bytes.
std::ostream& operator<<(std::ostream& out, const Dismissal& way) {
    return out << way.name;
}

class ResetAllDismissed : public testing::TestWithParam<Dismissal> {};

TEST_P(ResetAllDismissed, LeavesEveryRecordAndTheLanguageAsTheyWere) {
    GuiDrive drive("odd.ActionConfig");
    DriverSession program(drive);
    AskResetAll(program);
    // Taken after the language change and with the question already open, so the comparison below
    // covers the dismissal alone.
    const std::string before = drive.Config();

    ASSERT_EQ(program.Act(GetParam().command), "ok");

    const QJsonObject state = program.State();
    EXPECT_FALSE(Window(state, dialogs::ResetQuestion::Number)["visible"].toBool());
    EXPECT_FALSE(Window(state, dialogs::Veil::Number)["visible"].toBool());
    // Compares the complete text of the config, not single records, so a change anywhere in it
    // fails the test.
    EXPECT_EQ(drive.Config(), before);
    EXPECT_EQ(TextOf(state, dialogs::SettingsHost::Number, dialogs::SettingsHost::PhotoTab),
              LanguageText("Korean", "IDC_PHOTO"));
    EXPECT_EQ(FaceOf(state, dialogs::PhotoPage::Number, dialogs::PhotoPage::Resolution5MP),
              "chosen");
    // A reset would move this row to Fhd1080P, so Fhd960P still being chosen shows that the pages
    // were left alone. Resolution5MP above is chosen with or without a reset.
    EXPECT_EQ(FaceOf(state, dialogs::VideoPage::Number, dialogs::VideoPage::Fhd960P), "chosen");
}

INSTANTIATE_TEST_SUITE_P(Question, ResetAllDismissed,
                         testing::Values(Dismissal{"Cancel", "click ResetQuestion Cancel"},
                                         Dismissal{"Escape", "key ResetQuestion escape"}),
                         [](const testing::TestParamInfo<Dismissal>& info) {
                             return std::string(info.param.name);
                         });

TEST(GuiResetAll, OkResetsTheRecordsAndPagesAndSwitchesToEnglish) {
    GuiDrive drive("odd.ActionConfig");
    DriverSession program(drive);
    AskResetAll(program);

    // Ok does the reset but keeps the window open: it swaps the question for the done text, and
    // its two buttons for Back.
    ASSERT_EQ(program.Act("click ResetQuestion Ok"), "ok");

    const QJsonObject answered = program.State();
    EXPECT_TRUE(
        Visible(answered, dialogs::ResetQuestion::Number, dialogs::ResetQuestion::ResetDoneText));
    // The question was worded when it opened, before OK switched the pages to English.
    EXPECT_EQ(
        TextOf(answered, dialogs::ResetQuestion::Number, dialogs::ResetQuestion::ResetDoneText),
        LanguageText("Korean", "IDC_RETALL_MSG"));
    EXPECT_FALSE(Visible(answered, dialogs::ResetQuestion::Number,
                         dialogs::ResetQuestion::ResetQuestionText));
    EXPECT_FALSE(Visible(answered, dialogs::ResetQuestion::Number, dialogs::ResetQuestion::Ok));
    EXPECT_FALSE(Visible(answered, dialogs::ResetQuestion::Number, dialogs::ResetQuestion::Cancel));
    EXPECT_TRUE(Visible(answered, dialogs::ResetQuestion::Number, dialogs::ResetQuestion::Back));
    EXPECT_EQ(TextOf(answered, dialogs::SettingsHost::Number, dialogs::SettingsHost::PhotoTab),
              "Photo");
    // Index 0 is English, and AskResetAll had put the list on 6, so the reset has to move the list
    // as well as the captions.
    EXPECT_EQ(Control(answered, dialogs::MainWindow::Number,
                      dialogs::MainWindow::LanguageList)["selection"]
                  .toInt(),
              0);
    // On the card before the question says so.
    const std::string config = drive.Config();
    ASSERT_EQ(program.Act("click ResetQuestion Back"), "ok");
    EXPECT_EQ(drive.Config(), config) << "Back only closes the question";

    // At start this card's record began 1,1,2,3,1. The reset keeps the 2 for 5MP, turns the mode
    // from 3, time lapse, to 1, single, and the interval from 1 to 0.
    EXPECT_EQ(Record(config, 1, 1), "[1,1,2,1,0,0,0,0,0,0,0,0,0,0,]");
    EXPECT_EQ(Record(config, 1, 2), "[1,2,1,1,0,0,0,0,0,0,0,0,0,0,]");
    // Against the record at start, the fourth number goes from 1 to 2, which is power off after 3,
    // and the last one ends at 0. The numbers between them, and the 2 for NTSC, stay.
    EXPECT_EQ(Record(config, 1, 3), "[1,3,2,2,1,3,30,11,53,8,15,0,2,0,]");
    const QJsonObject state = program.State();
    EXPECT_FALSE(Window(state, dialogs::ResetQuestion::Number)["visible"].toBool());
    EXPECT_FALSE(Window(state, dialogs::Veil::Number)["visible"].toBool());
    EXPECT_EQ(FaceOf(state, dialogs::PhotoPage::Number, dialogs::PhotoPage::Resolution5MP),
              "chosen");
    EXPECT_EQ(FaceOf(state, dialogs::PhotoPage::Number, dialogs::PhotoPage::Single), "chosen");
    EXPECT_EQ(FaceOf(state, dialogs::PhotoPage::Number, dialogs::PhotoPage::TimeLapse), "plain");
    const QJsonObject intervals =
        Control(state, dialogs::PhotoPage::Number, dialogs::PhotoPage::IntervalList);
    // The list shows only in time lapse mode, so going back to Single has to hide it. The stored
    // interval of 0 still selects the first entry.
    EXPECT_FALSE(intervals["visible"].toBool());
    EXPECT_EQ(intervals["selection"].toInt(), 0);
    EXPECT_EQ(FaceOf(state, dialogs::VideoPage::Number, dialogs::VideoPage::Fhd1080P), "chosen");
    EXPECT_EQ(FaceOf(state, dialogs::VideoPage::Number, dialogs::VideoPage::Fhd960P), "plain");
    EXPECT_EQ(FaceOf(state, dialogs::VideoPage::Number, dialogs::VideoPage::Hd720P60), "chosen");
    EXPECT_EQ(FaceOf(state, dialogs::GeneralPage::Number, dialogs::GeneralPage::Ntsc), "chosen");
    EXPECT_EQ(FaceOf(state, dialogs::GeneralPage::Number, dialogs::GeneralPage::PowerOffAfter3),
              "chosen");
    EXPECT_EQ(FaceOf(state, dialogs::GeneralPage::Number, dialogs::GeneralPage::PowerOffAfter1),
              "plain");
    EXPECT_EQ(FaceOf(state, dialogs::GeneralPage::Number, dialogs::GeneralPage::RotationOn),
              "chosen");
    // Switched to English after the reset was written: both captions show, as at start.
    EXPECT_EQ(TextOf(state, dialogs::GeneralPage::Number, dialogs::GeneralPage::RotationOff),
              "Off");
}

// Runs the question twice in one session, because an Ok remembered from the first round must not
// turn the later Cancel into another reset.
TEST(GuiResetAll, CancelAfterAnEarlierConfirmedResetChangesNothing) {
    GuiDrive drive("odd.ActionConfig");
    DriverSession program(drive);
    ASSERT_EQ(program.Act("click SettingsHost ResetAll"), "ok");
    ASSERT_EQ(program.Act("click ResetQuestion Ok"), "ok");
    ASSERT_EQ(program.Act("click ResetQuestion Back"), "ok");
    ASSERT_EQ(program.Act("click SettingsHost PhotoTab"), "ok");
    // A reset would choose 5MP, so picking 3MP makes an unwanted second reset visible both in the
    // record and on the page.
    ASSERT_EQ(program.Act("click PhotoPage Resolution3MP"), "ok");
    drive.MarkConfig();
    const std::string before = drive.Config();

    ASSERT_EQ(program.Act("click SettingsHost ResetAll"), "ok");
    ASSERT_EQ(program.Act("click ResetQuestion Cancel"), "ok");

    EXPECT_EQ(drive.Config(), before);
    EXPECT_EQ(
        FaceOf(program.State(), dialogs::PhotoPage::Number, dialogs::PhotoPage::Resolution3MP),
        "chosen");
}

} // namespace
