// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/dialogs/ResetQuestion.h"
#include "resources/dialogs/Veil.h"
#include "tests/widgets/ScriptedDialog.h"
#include "widgets/SkinnedButton.h"

#include <QAbstractButton>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <map>

using namespace platform;
using widgettest::ScriptedDialog;

namespace {

// DoModal() blocks until the dialog ends, so the checks of the running state are made from a timer
// that onInit starts.
TEST(DialogModal, ReturnsTheCodeGivenToEndDialog) {
    ScriptedDialog dialog;
    dialog.onInit = [&] { dialog.SetTimer(1, 10); };
    dialog.onTimer = [&](int) {
        EXPECT_TRUE(dialog.IsModalRunning());
        EXPECT_TRUE(dialog.isVisible());
        dialog.EndDialog(42);
    };
    EXPECT_EQ(dialog.DoModal(), 42);
    EXPECT_FALSE(dialog.IsModalRunning());
    // The window itself is gone after the run, not merely hidden.
    EXPECT_FALSE(dialog.IsCreated());
    EXPECT_FALSE(dialog.isVisible());
}

TEST(DialogModal, EndedDuringInitialisationReturnsWithoutShowing) {
    ScriptedDialog dialog;
    bool shown = false;
    // The end is asked for before the modal loop waits for anything. DoModal() has to remember it,
    // or this test would never return.
    dialog.onInit = [&] { dialog.EndDialog(IDCANCEL); };
    dialog.onTimer = [&](int) { shown = true; };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_FALSE(shown);
    EXPECT_FALSE(dialog.isVisible());
}

TEST(DialogModal, NestedRunEndsAndTheOuterRunGoesOn) {
    ScriptedDialog outer;
    int innerResult = 0;
    outer.onInit = [&] { outer.SetTimer(1, 10); };
    outer.onTimer = [&](int) {
        // The inner run handles events for the outer dialog too. Without this the outer timer
        // would tick again and open another inner dialog on top.
        outer.KillTimer(1);
        ScriptedDialog inner;
        inner.onInit = [&] { inner.SetTimer(7, 10); };
        inner.onTimer = [&](int) { inner.EndDialog(5); };
        // Returns only when the inner dialog ends with 5. The outer run must still be going then,
        // and it gets its own code, 6.
        innerResult = inner.DoModal();
        EXPECT_TRUE(outer.IsModalRunning());
        outer.EndDialog(6);
    };
    EXPECT_EQ(outer.DoModal(), 6);
    EXPECT_EQ(innerResult, 5);
}

// Each click on one of the window's controls logs "<name> clicked".
void LogClicks(ScriptedDialog& dialog) {
    // Reads the template and not the widgets, so it works before Create(). The handlers keep a
    // reference to `dialog` but a copy of each name.
    for (const ControlTemplate& control : dialog.Template().controls)
        dialog.MapCommand(control.id, [&dialog, name = std::string(control.name)] {
            dialog.log.push_back(name + " clicked");
        });
}

// A key press on a dialog made from one template, and the single log entry it should leave.
struct KeyCase {
    const char* name;
    int templateNumber;
    Qt::Key key;
    int focusedControl; // 0: the window's first control keeps the focus
    const char* ran;
};

// Escape runs OnCancel and not the click handler of the Cancel button, even when that button has
// the focus. Enter clicks the focused button, else the default one, and runs OnOK where the window
// has no buttons.
const KeyCase keyCases[] = {
    {"EscapeCancels", dialogs::ResetQuestion::Number, Qt::Key_Escape, 0, "OnCancel"},
    {"EnterClicksTheDefaultButton", dialogs::ResetQuestion::Number, Qt::Key_Return, 0,
     "Ok clicked"},
    {"KeypadEnterClicksTheDefaultButton", dialogs::ResetQuestion::Number, Qt::Key_Enter, 0,
     "Ok clicked"},
    {"EnterClicksTheFocusedButton", dialogs::ResetQuestion::Number, Qt::Key_Return,
     dialogs::ResetQuestion::Cancel, "Cancel clicked"},
    {"EscapeCancelsFromAFocusedButton", dialogs::ResetQuestion::Number, Qt::Key_Escape,
     dialogs::ResetQuestion::Cancel, "OnCancel"},
    {"EnterWithoutButtonsIsOk", dialogs::Veil::Number, Qt::Key_Return, 0, "OnOK"},
};

class DialogKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(DialogKeys, KeyOnAPopupRunsItsHandler) {
    const KeyCase& c = GetParam();
    ScriptedDialog dialog(c.templateNumber);
    LogClicks(dialog);
    dialog.Create();
    dialog.show();
    dialog.activateWindow();
    // Keyboard focus needs an active window, and the window system activates it some time after
    // the request.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    if (c.focusedControl)
        dialog.GetDlgItem(c.focusedControl)->setFocus();

    // Sent to the window and not to a widget, so Qt delivers it to whatever has the focus, as with
    // a real key.
    QTest::keyClick(dialog.windowHandle(), c.key);
    // The whole log is compared, so a key that ran two handlers fails as well.
    EXPECT_EQ(dialog.log, std::vector<std::string>{c.ran});
}

INSTANTIATE_TEST_SUITE_P(Keys, DialogKeys, testing::ValuesIn(keyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Two timers with different periods run side by side, and `ticks` counts them by id.
TEST(DialogTimers, EachTimerTicksUnderItsOwnIdUntilKilled) {
    ScriptedDialog dialog;
    std::map<int, int> ticks;
    dialog.onTimer = [&](int id) { ++ticks[id]; };
    dialog.Create();
    dialog.SetTimer(1, 10);
    dialog.SetTimer(2, 15);
    QTest::qWait(200);
    // About 20 and 13 ticks fit into the wait at best. The low bound leaves room for a slow
    // machine.
    EXPECT_GT(ticks[1], 2);
    EXPECT_GT(ticks[2], 2);
    // Both ids have an entry by now, so a larger map would mean a tick under a foreign id.
    EXPECT_EQ(ticks.size(), 2u);

    dialog.KillTimer(1);
    // No events are handled between the kill and this copy. A tick that was already queued and
    // arrived later would show as a difference.
    const int killedAt = ticks[1];
    const int secondAt = ticks[2];
    QTest::qWait(100);
    EXPECT_EQ(ticks[1], killedAt);
    // Killing one timer must leave the other running.
    EXPECT_GT(ticks[2], secondAt);
}

TEST(DialogTimers, DestroyingTheWindowStopsItsTimers) {
    ScriptedDialog dialog;
    int ticks = 0;
    dialog.onTimer = [&](int) { ++ticks; };
    dialog.Create();
    dialog.SetTimer(1, 10);
    QTest::qWait(60);
    // Without a first tick the comparison at the end would hold even for a timer that never
    // started.
    ASSERT_GT(ticks, 0);
    dialog.DestroyWindow();
    const int stoppedAt = ticks;
    QTest::qWait(60);
    EXPECT_EQ(ticks, stoppedAt);
}

TEST(DialogTimers, SettingATimerAgainRestartsIt) {
    ScriptedDialog dialog;
    int ticks = 0;
    dialog.onTimer = [&](int) { ++ticks; };
    dialog.Create();
    dialog.SetTimer(1, 10);
    // Same id, so the long period replaces the short one. Had the first timer survived, about ten
    // ticks would fall into the 100 ms wait.
    dialog.SetTimer(1, 1000);
    QTest::qWait(100);
    EXPECT_EQ(ticks, 0);
}

} // namespace

namespace {

// The question window with the program's own buttons in place of the template's.
class BoundQuestion : public ScriptedDialog {
public:
    // Members of the dialog, so they outlive DestroyWindow() and can be bound again by a later
    // Create().
    SkinnedButton ok, cancel;

protected:
    void DoDataExchange() override {
        BindControl(dialogs::ResetQuestion::Ok, ok);
        BindControl(dialogs::ResetQuestion::Cancel, cancel);
    }
};

TEST(DialogKeys, BoundDefaultButtonStaysTheDefault) {
    BoundQuestion dialog;
    LogClicks(dialog);
    dialog.Create();
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    // Takes the focus away from the buttons, so the first Return can only reach Ok as the default
    // button. The second comes after Cancel got the focus and must click that one.
    dialog.setFocus();

    QTest::keyClick(dialog.windowHandle(), Qt::Key_Return);
    dialog.cancel.setFocus();
    QTest::keyClick(dialog.windowHandle(), Qt::Key_Return);
    EXPECT_EQ(dialog.log, (std::vector<std::string>{"Ok clicked", "Cancel clicked"}));
}

TEST(DialogBinding, ClickOnABoundButtonReachesItsHandlerOnce) {
    BoundQuestion dialog;
    dialog.MapCommand(dialogs::ResetQuestion::Cancel,
                      [&dialog] { dialog.log.push_back("Cancel clicked"); });
    dialog.Create();
    dialog.cancel.click();
    // One entry exactly: a click connected twice, for the template's control and again for the
    // bound one, would log two.
    EXPECT_EQ(dialog.log, std::vector<std::string>{"Cancel clicked"});
}

TEST(DialogLifetime, CreatedAgainAfterDestroyHasTheTemplatesControlsOnce) {
    BoundQuestion dialog;
    dialog.Create();
    dialog.DestroyWindow();
    dialog.Create();
    // Controls left over from the first creation would make this list longer than the template's.
    EXPECT_EQ(dialog.Controls().size(), dialog.Template().controls.size());
    EXPECT_EQ(dialog.GetDlgItem(dialogs::ResetQuestion::Ok), &dialog.ok);
}

} // namespace
