// SPDX-License-Identifier: GPL-3.0-or-later
// The Reset All and format question writes when OK is pressed and says it succeeded only once
// the card holds the change; otherwise it says why not, and Back only closes it.

#include "config/ActionConfigFile.h"
#include "config/SaveFailureText.h"
#include "i18n/TextLookup.h"
#include "pages/ResetQuestion.h"
#include "pages/SettingsModel.h"
#include "resources/dialogs/ResetQuestionTable.h"
#include "tests/support/FileFaults.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/TempDrive.h"
#include "widgets/ControlText.h"

#include <QTest>

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <ostream>

namespace {

// The third field of the first line is photo-resolution and that of the third line tv-type; both
// are 2 here, which the full-card cases expect to find again.
const std::string oddCamera = "[1,1,2,3,1,0,0,0,0,0,0,0,0,0,]\r\n"
                              "[1,2,2,1,0,0,0,0,0,0,0,0,0,0,]\r\n"
                              "[1,3,2,1,1,3,30,11,53,8,15,0,2,1,]\r\n";

struct QuestionCase {
    const char* name;
    int mode;
    // 0: a good card; else the error every write to the card fails with.
    int writeError;
    // The record line the card holds afterwards, whole.
    const char* changedLine;
};

// GoogleTest prints the parameter of a failed case through this.
std::ostream& operator<<(std::ostream& out, const QuestionCase& question) {
    return out << question.name;
}

class ResetQuestionWrite : public testing::TestWithParam<QuestionCase> {
protected:
    // Needs the question to be made already; the three helpers below all go through it.
    QWidget* Control(int id) const { return question->TheForm().ControlNumbered(id); }
    void Press(int button) { QTest::mouseClick(Control(button), Qt::LeftButton); }
    // isVisible is true only while the window itself is shown, so this says nothing useful before
    // show() or after Back.
    bool Shown(int id) const { return Control(id)->isVisible(); }
    std::string Text(int id) const { return WindowText(Control(id)); }

    MessageBoxRecorder boxes;
    TempDrive drive;
    std::unique_ptr<SettingsModel> model;
    // Declared after the model, so it is destroyed first: its save function reaches the model
    // through the fixture.
    std::unique_ptr<ResetQuestion> question;
};

// Follows one question from the card's first content through OK to Back, comparing the card's file
// after each press.
TEST_P(ResetQuestionWrite, SaysDoneOnlyWithTheChangeOnTheCard) {
    const QuestionCase& c = GetParam();
    drive.Write("ActionConfig", oddCamera);
    model = std::make_unique<SettingsModel>(std::make_shared<ActionConfigFile>(), ".");
    model->Read();
    const bool reset = c.mode == ResetQuestion::ResetSettings;
    // The function runs when OK is pressed, not here, and hands the model's result back to the
    // question, which picks its answer by it.
    question = std::make_unique<ResetQuestion>(
        c.mode, [this, reset] { return reset ? model->ResetAll() : model->RequestFormat(); });
    question->show();
    // Set up only after the camera file is written, or the test's own preparation would fail as
    // well.
    FileFaults faults;
    if (c.writeError != 0)
        faults.FailWritesAfter(0, c.writeError);

    Press(dialogs::ResetQuestion::Ok);

    // Success and failure use the same control; only its text tells them apart.
    const int answer =
        reset ? dialogs::ResetQuestion::ResetDoneText : dialogs::ResetQuestion::FormatDoneText;
    EXPECT_TRUE(Shown(answer));
    EXPECT_TRUE(Shown(dialogs::ResetQuestion::Back));
    EXPECT_FALSE(Shown(dialogs::ResetQuestion::Ok));
    EXPECT_FALSE(Shown(reset ? dialogs::ResetQuestion::ResetQuestionText
                             : dialogs::ResetQuestion::FormatQuestionText));
    const std::string afterOk = drive.Read("ActionConfig");
    // The good card is searched for the one expected line, the full card compared as a whole.
    if (c.writeError == 0) {
        EXPECT_EQ(Text(answer), LoadText(reset ? "IDC_RETALL_MSG" : "IDC_RETALL_MSG4"));
        EXPECT_NE(afterOk.find(c.changedLine), std::string::npos) << afterOk;
    } else {
        // This branch expects the sentence for a full card whatever the error, so a case with an
        // error other than ENOSPC would need its own expectation.
        EXPECT_EQ(Text(answer), SaveFailureText(platform::FileFailure::NoSpace));
        EXPECT_EQ(afterOk, oddCamera);
        // The pages show the card's values again.
        EXPECT_EQ(model->Value("photo-resolution"), 2);
        EXPECT_EQ(model->Value("tv-type"), 2);
    }

    // Writes work again before Back is pressed, so a write made by Back would reach the card and
    // show in the last comparison.
    platform::RestoreFileCalls();
    Press(dialogs::ResetQuestion::Back);
    EXPECT_FALSE(question->isVisible());
    EXPECT_EQ(drive.Read("ActionConfig"), afterOk) << "Back only closes the question";
}

// The reset case expects the third line's fourth field to go from 1 to 2 and its last from 1 to 0,
// with tv-type still 2. The format case expects a line starting [1,4, which the camera did not
// hold before. The full-card cases never read changedLine.
INSTANTIATE_TEST_SUITE_P(
    GoodAndFullCard, ResetQuestionWrite,
    testing::Values(QuestionCase{"ResetOnAGoodCard", ResetQuestion::ResetSettings, 0,
                                 "[1,3,2,2,1,3,30,11,53,8,15,0,2,0,]\r\n"},
                    QuestionCase{"ResetOnAFullCard", ResetQuestion::ResetSettings, ENOSPC, ""},
                    QuestionCase{"FormatOnAGoodCard", ResetQuestion::FormatCard, 0,
                                 "[1,4,0,0,0,0,0,0,0,0,0,0,0,0,]\r\n"},
                    QuestionCase{"FormatOnAFullCard", ResetQuestion::FormatCard, ENOSPC, ""}),
    [](const testing::TestParamInfo<QuestionCase>& info) { return std::string(info.param.name); });

} // namespace
