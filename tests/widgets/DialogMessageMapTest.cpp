// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/Dialog.h"
#include "resources/dialogs/DateTimeSet.h"
#include "resources/dialogs/MainWindow.h"
#include "resources/dialogs/ResetQuestion.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/widgets/ScriptedDialog.h"
#include "widgets/SkinnedButton.h"

#include <QComboBox>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace platform;
using widgettest::ScriptedDialog;

namespace {

// The main window's template with two of its controls replaced by the program's own widgets.
class BoundMainWindow : public Dialog {
public:
    BoundMainWindow() : Dialog(dialogs::MainWindow::Number) {}

    // Held by value although they become children of the window. Members are destroyed before the
    // QWidget base, and each then leaves its parent, so Qt does not delete them a second time.
    SkinnedButton browse;
    QComboBox languages;

protected:
    // Ties each widget to a control id of the template. The tests expect the widgets in place once
    // Create() has returned.
    void DoDataExchange() override {
        BindControl(dialogs::MainWindow::BrowseFiles, browse);
        BindControl(dialogs::MainWindow::LanguageList, languages);
    }
};

TEST(DialogUnits, MainWindowClientAreaAt96Dpi) {
    Dialog window(dialogs::MainWindow::Number);
    window.Create();
    EXPECT_EQ(window.size(), QSize(522, 429));
    // Halves round away from zero: 239 * 6 / 4 = 358.5 and 4 * 13 / 8 = 6.5.
    EXPECT_EQ(window.GetDlgItem(dialogs::MainWindow::LanguageList)->pos(), QPoint(359, 7));
    // A horizontal unit is 6/4 pixel and a vertical one 13/8: -2 gives -3, -17 gives -27.625 and
    // so -28, 9 gives 13.5 and so 14, 11 gives 17.875 and so 18. The negative values show that
    // rounding is not simply towards zero.
    EXPECT_EQ(window.DialogUnitsToPixels(-2, -17, 9, 11), QRect(-3, -28, 14, 18));
}

TEST(DialogBinding, BoundControlTakesOverPlaceTextVisibilityAndOrder) {
    BoundMainWindow window;
    // Counted before Create(), to show below that binding replaces a control and does not add one.
    const std::size_t templateControls = window.Template().controls.size();
    window.Create();

    EXPECT_EQ(window.GetDlgItem(dialogs::MainWindow::BrowseFiles), &window.browse);
    EXPECT_EQ(window.Controls().size(), templateControls);
    EXPECT_EQ(window.Controls().front(), &window.browse) << "first in template order";
    // In pixels this is (44, 0) with a size of 162 x 26: 29 * 6 / 4 = 43.5 rounds up, 108 * 6 / 4
    // = 162 and 16 * 13 / 8 = 26.
    EXPECT_EQ(window.browse.geometry(), window.DialogUnitsToPixels(29, 0, 108, 16));
    EXPECT_EQ(window.browse.text(), "Browse Files");
    // The window is not shown in this test, so isVisible() would be false for both widgets.
    // isHidden() tells whether the control itself is hidden, which differs between the two.
    EXPECT_TRUE(window.browse.isHidden());
    EXPECT_EQ(window.browse.parentWidget(), &window);
    EXPECT_EQ(ControlId(&window.browse), dialogs::MainWindow::BrowseFiles);

    EXPECT_EQ(window.GetDlgItem(dialogs::MainWindow::LanguageList), &window.languages);
    EXPECT_FALSE(window.languages.isHidden());
    EXPECT_EQ(window.languages.pos(), QPoint(359, 7));
}

// One key sent to a dialog with three mapped handlers, and the log text of the handler that should
// answer it.
struct DispatchCase {
    const char* name;
    int message;
    int controlId;
    int code;
    const char* ran; // nullptr: nothing mapped
};

// The first three rows each hit a mapped key. The others fail to match in one part: the code, the
// message or the control id.
const DispatchCase dispatchCases[] = {
    {"Click", WM_COMMAND, dialogs::ResetQuestion::Ok, BN_CLICKED, "ok clicked"},
    {"SelectionChange", WM_COMMAND, dialogs::MainWindow::LanguageList, CBN_SELCHANGE,
     "list changed"},
    {"CalendarChange", WM_NOTIFY, dialogs::DateTimeSet::Calendar, MCN_SELCHANGE, "day changed"},
    {"OtherCodeSameControl", WM_COMMAND, dialogs::ResetQuestion::Ok, CBN_SELCHANGE, nullptr},
    {"OtherMessageSameControl", WM_NOTIFY, dialogs::ResetQuestion::Ok, BN_CLICKED, nullptr},
    {"UnknownControl", WM_COMMAND, 4242, BN_CLICKED, nullptr},
};

class DialogDispatch : public testing::TestWithParam<DispatchCase> {};

// Zero is refused too. It gives the error test below an exception that starts in a function called
// by the handler.
void RequirePositive(int value) {
    if (value <= 0)
        throw std::invalid_argument("not positive");
}

TEST_P(DialogDispatch, RunsOnlyTheHandlerOfItsKey) {
    const DispatchCase& c = GetParam();
    ScriptedDialog dialog;
    // MapCommand takes no code: the handler answers WM_COMMAND with BN_CLICKED, as the "Click" row
    // shows. All three handlers are mapped for every row, so a wrong match would leave the wrong
    // text in the log.
    dialog.MapCommand(dialogs::ResetQuestion::Ok, [&] { dialog.log.push_back("ok clicked"); });
    dialog.MapNotification(WM_COMMAND, dialogs::MainWindow::LanguageList, CBN_SELCHANGE,
                           [&] { dialog.log.push_back("list changed"); });
    dialog.MapNotification(WM_NOTIFY, dialogs::DateTimeSet::Calendar, MCN_SELCHANGE,
                           [&] { dialog.log.push_back("day changed"); });

    // The return value tells whether a handler was found, so it must be false for the rows without
    // a text.
    EXPECT_EQ(dialog.Dispatch(c.message, c.controlId, c.code), c.ran != nullptr);
    if (c.ran)
        EXPECT_EQ(dialog.log, std::vector<std::string>{c.ran});
    else
        EXPECT_TRUE(dialog.log.empty());
}

// The row names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Keys, DialogDispatch, testing::ValuesIn(dispatchCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Goes through a real button's click instead of calling Dispatch, so it also covers the connection
// that Create() makes. The parameterised suite is registered under the prefix "Keys/", so sharing
// its name causes no clash.
TEST(DialogDispatch, ClickOnATemplateButtonReachesItsHandler) {
    ScriptedDialog dialog;
    dialog.MapCommand(dialogs::ResetQuestion::Cancel,
                      [&] { dialog.log.push_back("cancel clicked"); });
    dialog.Create();
    auto* cancel =
        dynamic_cast<QAbstractButton*>(dialog.GetDlgItem(dialogs::ResetQuestion::Cancel));
    // The cast gives null for a missing control as well as for one that is no button. Either ends
    // the test before the click.
    ASSERT_NE(cancel, nullptr);
    cancel->click();
    EXPECT_EQ(dialog.log, std::vector<std::string>{"cancel clicked"});
}

TEST(DialogErrors, ErrorInAHandlerIsReportedAndTheRestAbandoned) {
    // Declared before the dialog and so destroyed after it: boxes are still recorded while the
    // dialog is torn down.
    MessageBoxRecorder boxes;
    ScriptedDialog dialog;
    // RequirePositive(-1) throws, so "before" is logged and "after" is not.
    dialog.MapCommand(dialogs::ResetQuestion::Ok, [&] {
        dialog.log.push_back("before");
        RequirePositive(-1);
        dialog.log.push_back("after");
    });
    dialog.MapCommand(dialogs::ResetQuestion::Cancel,
                      [&] { dialog.log.push_back("next handler"); });

    // A handler that throws still counts as found, hence true. The second dispatch shows that the
    // dialog goes on working after the error.
    EXPECT_TRUE(dialog.Dispatch(WM_COMMAND, dialogs::ResetQuestion::Ok, BN_CLICKED));
    EXPECT_TRUE(dialog.Dispatch(WM_COMMAND, dialogs::ResetQuestion::Cancel, BN_CLICKED));
    EXPECT_EQ(dialog.log, (std::vector<std::string>{"before", "next handler"}));
    // Exactly one box: the second handler adds none. The assertion also guards the access to
    // element 0 below.
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "Encountered an improper argument.");
    EXPECT_EQ(boxes.shown()[0].caption, "Action");
}

} // namespace
