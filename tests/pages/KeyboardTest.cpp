// SPDX-License-Identifier: GPL-3.0-or-later
// The program worked by keyboard alone: Tab in reading order, Enter and Space press the focused
// button, the questions open on Cancel so a stray Enter never resets or formats the camera, the
// focus starts where no key changes the camera, the language list changes only when confirmed
// and Enter in the date dialog writes the date as Ok does.

#include "i18n/TextLookup.h"
#include "pages/ResetQuestion.h"
#include "resources/dialogs/GeneralPageTable.h"
#include "resources/dialogs/MainWindowTable.h"
#include "resources/dialogs/PhotoPageTable.h"
#include "resources/dialogs/ResetQuestionTable.h"
#include "resources/dialogs/SettingsHostTable.h"
#include "tests/pages/DateTimeDialogFixture.h"
#include "tests/pages/MainWindowFixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <functional>
#include <sstream>
#include <vector>

namespace pagestest {
namespace {

// The fourteen fields of record (1,3) as the drive holds it.
std::string GeneralRecord(const TempDrive& drive) {
    // The line is cut after its "]", which drops the carriage return that getline leaves. The
    // first matching record counts. Without one the result is empty, and so it is for a line with
    // no "]", where npos + 1 is 0.
    std::istringstream lines(drive.Read("ActionConfig"));
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("[1,3,", 0) == 0)
            return line.substr(0, line.find(']') + 1);
    return {};
}

class Keyboard : public MainWindowTest {
protected:
    // Keyboard focus belongs to the active window, so the tests wait for that before sending keys;
    // without it focusWidget() could be null.
    void OpenActive() {
        OpenMainWindow();
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    }
    QWidget* Control(int window, int id) { return FormOfTemplate(window)->ControlNumbered(id); }
};

TEST_F(Keyboard, TabFollowsTheReadingOrderOfTheGeneralPage) {
    OpenActive();
    // The list is the last stop in the order, so the first Tab wraps round to the start. Fourteen
    // presses then go once through the whole ring and end on the list again.
    main->LanguageList()->setFocus();
    // Tab strip, the page row by row, then the header: Import footage and the list.
    const std::vector<std::pair<int, int>> expected = {
        {dialogs::SettingsHost::Number, dialogs::SettingsHost::PhotoTab},
        {dialogs::SettingsHost::Number, dialogs::SettingsHost::VideoTab},
        {dialogs::SettingsHost::Number, dialogs::SettingsHost::GeneralTab},
        {dialogs::SettingsHost::Number, dialogs::SettingsHost::ResetAll},
        {dialogs::GeneralPage::Number, dialogs::GeneralPage::Pal},
        {dialogs::GeneralPage::Number, dialogs::GeneralPage::Ntsc},
        {dialogs::GeneralPage::Number, dialogs::GeneralPage::PowerOffNever},
        {dialogs::GeneralPage::Number, dialogs::GeneralPage::PowerOffAfter1},
        {dialogs::GeneralPage::Number, dialogs::GeneralPage::PowerOffAfter3},
        {dialogs::GeneralPage::Number, dialogs::GeneralPage::RotationOff},
        {dialogs::GeneralPage::Number, dialogs::GeneralPage::RotationOn},
        {dialogs::GeneralPage::Number, dialogs::GeneralPage::SetClock},
        {dialogs::MainWindow::Number, dialogs::MainWindow::ImportFootage},
        {dialogs::MainWindow::Number, dialogs::MainWindow::LanguageList}};
    for (const auto& [window, id] : expected) {
        // Each key goes to whatever holds the focus at that moment, so one wrong stop shifts the
        // ones after it, and the first failure in the output is the one to look at.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        // The list's edit field takes the focus for the list.
        QWidget* control = Control(window, id);
        EXPECT_TRUE(focused == control || control->isAncestorOf(focused))
            << "expected " << window << "/" << id << ", focus on " << platform::ControlId(focused);
    }
}

// What the program keeps on the card: the camera's settings and its own language choice.
std::string CardFiles(const TempDrive& drive) {
    // Joined into one string, so that a single comparison notices a change in either file.
    return drive.Read("ActionConfig") + "|" + drive.Read("setting.ini");
}

TEST_F(Keyboard, FocusStartsOnTheShownPagesTabSoTheFirstArrowWritesNothing) {
    OpenActive();
    // Read after the window has opened, so anything the start itself writes isn't blamed on the
    // keys.
    const std::string before = CardFiles(drive);
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused, Control(dialogs::SettingsHost::Number, dialogs::SettingsHost::GeneralTab))
        << "focus on " << platform::ControlId(focused);
    // All four arrows are tried, each sent to the widget then in focus, since an arrow may move
    // the focus as well as a value.
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Right, Qt::Key_Left})
        QTest::keyClick(QApplication::focusWidget(), key);
    EXPECT_EQ(CardFiles(drive), before);
    EXPECT_EQ(main->LanguageList()->currentText(), "English");
}

TEST_F(Keyboard, LanguageListTakesALanguageOnlyWhenConfirmedWithEnter) {
    OpenActive();
    const std::string before = CardFiles(drive);
    const std::string general = LoadText("IDC_GENERAL");
    QComboBox* list = main->LanguageList();
    list->setFocus();

    // From English the first press shows French and the second German. Neither the files nor the
    // texts in use may change until Enter.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->currentText(), "German") << "the arrows move the item shown";
    EXPECT_EQ(CardFiles(drive), before);
    EXPECT_EQ(LoadText("IDC_GENERAL"), general);

    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_NE(drive.Read("setting.ini").find("Language=German"), std::string::npos)
        << drive.Read("setting.ini");
    // Enter both stores the language and loads its texts, so the same key now gives another word.
    EXPECT_NE(LoadText("IDC_GENERAL"), general);
    EXPECT_TRUE(main->isVisible()) << "Enter in the list does not end the program";
}

// An item shown by the arrows and never confirmed gives way to the language in use.
TEST_F(Keyboard, LanguageListShowsTheLanguageInUseAgainWhenLeftUnconfirmed) {
    OpenActive();
    const std::string before = CardFiles(drive);
    QComboBox* list = main->LanguageList();
    const struct {
        const char* name;
        Qt::Key leave;
    } ways[] = {{"Escape", Qt::Key_Escape}, {"Tab", Qt::Key_Tab}};
    for (const auto& way : ways) {
        list->setFocus();
        // End jumps to the last item, which is far from the one in use, so the return to English
        // can't be mistaken for a key that did nothing.
        QTest::keyClick(list, Qt::Key_End);
        EXPECT_EQ(list->currentText(), "Traditional Chinese") << way.name;
        QTest::keyClick(list, way.leave);
        EXPECT_EQ(list->currentText(), "English") << way.name;
    }
    EXPECT_TRUE(main->isVisible()) << "Escape in the list does not end the program";
    EXPECT_EQ(CardFiles(drive), before);
}

// The photo page's interval list waits for Enter as the language list does.
TEST_F(Keyboard, IntervalListTakesAValueOnlyWhenConfirmed) {
    OpenActive();
    // The interval list is on the photo page and is used with the time-lapse option, so both are
    // clicked before the list is looked up and checked to be visible.
    qobject_cast<QAbstractButton*>(
        Control(dialogs::SettingsHost::Number, dialogs::SettingsHost::PhotoTab))
        ->click();
    qobject_cast<QAbstractButton*>(
        Control(dialogs::PhotoPage::Number, dialogs::PhotoPage::TimeLapse))
        ->click();
    auto* list = qobject_cast<QComboBox*>(
        Control(dialogs::PhotoPage::Number, dialogs::PhotoPage::IntervalList));
    ASSERT_TRUE(list && list->isVisible());
    const std::string before = CardFiles(drive);
    const int inUse = list->currentIndex();
    // Two presses of Down must have two items to move to; starting further down, the list would
    // stop at its end and inUse + 2 would not be reached.
    ASSERT_LE(inUse, 1) << "two items below the one in use";
    for (const Qt::Key leave : {Qt::Key_Escape, Qt::Key_Tab}) {
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Down);
        EXPECT_EQ(list->currentIndex(), inUse + 2) << "the arrows move the item shown";
        EXPECT_EQ(CardFiles(drive), before);
        QTest::keyClick(list, leave);
        EXPECT_EQ(list->currentIndex(), inUse) << "left with " << leave;
    }
    EXPECT_EQ(CardFiles(drive), before);
    // The list is back on the item in use after both ways out, so a single Down and Enter takes
    // the next one. The comparison string was read after the two clicks, so the difference comes
    // from Enter.
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_NE(CardFiles(drive), before) << "Enter takes the item shown";
    EXPECT_EQ(list->currentIndex(), inUse + 1);
}

TEST_F(Keyboard, LanguagePickedFromTheOpenListIsTaken) {
    OpenActive();
    QComboBox* list = main->LanguageList();
    list->setFocus();
    list->showPopup();
    QAbstractItemView* items = list->view();
    // The open list is a window of its own and gets the keys through its view, so it has to be on
    // screen before they are sent.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(items->window()));
    QTest::keyClick(items, Qt::Key_Down);
    QTest::keyClick(items, Qt::Key_Return);
    // Return in the open list is already the confirmation; no second Enter on the closed list is
    // needed.
    EXPECT_EQ(list->currentText(), "French");
    EXPECT_NE(drive.Read("setting.ini").find("Language=French"), std::string::npos);
}

// Enter in the date dialog is its Ok; inside the calendar it picks the day and stays.
class DateDialogKeys : public DateTimeDialogTest {
protected:
    QWidget* DateField() const { return Control("DateText"); }
    // The name is the one Qt gives the day grid inside its calendar widget. The lookup gives null
    // if no child has it, so callers check the result before use.
    QAbstractItemView* Days() const {
        return Calendar()->findChild<QAbstractItemView*>(
            QStringLiteral("qt_calendar_calendarview"));
    }
};

TEST_F(DateDialogKeys, EnterWritesTheChosenDayAsOkDoes) {
    Open(july4);
    Pick(QDate(2014, 7, 20));
    // The focus is put on the date box, which is no button, so Enter has to reach the dialog's Ok
    // and not a button that happens to be in focus.
    DateField()->setFocus();
    QTest::keyClick(DateField(), Qt::Key_Return);
    EXPECT_EQ(Record(), "[1,3,2,2,1,3,20,7,44,13,5,0,2,1,]");
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(DateDialogKeys, EnterInTheCalendarPicksTheDayAndKeepsTheDialogOpen) {
    Open(july4);
    ASSERT_NE(Days(), nullptr);
    Days()->setFocus();
    // Right moves from the 4th to the 5th and Return takes it. The calendar must use up that
    // Return, or it would go on to the dialog and write the record.
    QTest::keyClick(Days(), Qt::Key_Right);
    QTest::keyClick(Days(), Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(Record(), july4) << "nothing written yet";
    EXPECT_EQ(DateText(), " 07 - 05 - 2014");

    DateField()->setFocus();
    // The same dialog then closes through the date box, this time with the keypad's Enter, and
    // 5,7,44 is written with the stored time.
    QTest::keyClick(DateField(), Qt::Key_Enter);
    EXPECT_EQ(Record(), "[1,3,2,2,1,3,5,7,44,13,5,0,2,1,]");
}

TEST_F(DateDialogKeys, EnterOnBackStillLeavesWithoutWriting) {
    Open(july4);
    Pick(QDate(2014, 7, 20));
    QWidget* back = Control("Back");
    back->setFocus();
    // A focused button takes Enter for itself, ahead of Ok, so the picked 20th is dropped.
    QTest::keyClick(back, Qt::Key_Return);
    EXPECT_EQ(Record(), july4);
    EXPECT_FALSE(dialog->isVisible());
}

struct KeyPress {
    const char* name;
    Qt::Key key;
};

class KeyPresses : public Keyboard, public testing::WithParamInterface<KeyPress> {};

TEST_P(KeyPresses, PressTheFocusedOptionWhichWritesTheRecord) {
    OpenActive();
    const std::string before = GeneralRecord(drive);
    // The first seven characters end with the field for the video standard: 1 for PAL, 2 for NTSC.
    // The key must turn that 1 into a 2 and leave the rest of the record, from the eighth
    // character on, as it was.
    ASSERT_EQ(before.substr(0, 7), "[1,3,1,") << "PAL held";
    QWidget* ntsc = Control(dialogs::GeneralPage::Number, dialogs::GeneralPage::Ntsc);
    ntsc->setFocus();
    QTest::keyClick(ntsc, GetParam().key);
    const std::string after = GeneralRecord(drive);
    EXPECT_EQ(after.substr(0, 7), "[1,3,2,") << after;
    EXPECT_EQ(after.substr(7), before.substr(7));
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyPresses,
                         testing::Values(KeyPress{"Return", Qt::Key_Return},
                                         KeyPress{"KeypadEnter", Qt::Key_Enter},
                                         KeyPress{"Space", Qt::Key_Space}),
                         [](const auto& info) { return std::string(info.param.name); });

class QuestionKeys : public Keyboard, public testing::WithParamInterface<int> {
protected:
    // A result used by neither Accepted (1) nor Rejected (0), so a question ended by the time
    // limit can't pass for one that was answered.
    static constexpr int stillOpen = 99;
    // Runs `press` once the focus is inside the question: a busy machine may take more than a
    // moment to show it, and a key sent before would go to the window behind.
    static void WhenFocusedIn(ResetQuestion& question, std::function<void(QWidget*)> press) {
        // The timer belongs to the question and goes with it. The action is copied into the
        // handler because this function returns before the first poll, while the handler runs
        // later, inside exec().
        auto* poll = new QTimer(&question);
        QObject::connect(poll, &QTimer::timeout, &question, [&question, poll, press] {
            QWidget* focused = QApplication::focusWidget();
            if (!focused || focused->window() != &question)
                return;
            // Stopped before the key is sent, since the key may run more events, and a further
            // poll in between would send it twice.
            poll->stop();
            press(focused);
        });
        poll->start(20);
    }
    // A key that does nothing must fail the test, not hang it.
    static void EndIfStillOpen(ResetQuestion& question) {
        // Three seconds leave time for the focus to arrive and the key to act. With the question
        // as its context, the call is dropped if the question is destroyed first.
        QTimer::singleShot(3000, &question, [&question] {
            if (question.isVisible())
                question.done(stillOpen);
        });
    }
};

TEST_P(QuestionKeys, OpenOnCancelSoEnterCancels) {
    OpenActive();
    int writes = 0;
    // The question gets its write as a function, so the test counts the calls and nothing is reset
    // or formatted.
    ResetQuestion question(GetParam(), [&writes] {
        ++writes;
        return platform::FileResult{};
    });
    // Starts at -1 so that a run in which the focus never came can't look like one that found
    // Cancel.
    int focusedAtEnter = -1;
    WhenFocusedIn(question, [&](QWidget* focused) {
        focusedAtEnter = platform::ControlId(focused);
        QTest::keyClick(focused, Qt::Key_Return);
    });
    EndIfStillOpen(question);
    // exec() blocks until the question ends, so the key and the time limit have to be set up
    // before it.
    EXPECT_NE(question.exec(), stillOpen);
    EXPECT_EQ(focusedAtEnter, dialogs::ResetQuestion::Cancel) << "Cancel";
    EXPECT_EQ(writes, 0);
}

TEST_P(QuestionKeys, EscapeStillCancels) {
    OpenActive();
    int writes = 0;
    ResetQuestion question(GetParam(), [&writes] {
        ++writes;
        return platform::FileResult{};
    });
    // The key goes to the question itself and not to the focused widget, so it needs no wait for
    // the focus, just an event loop that is running.
    QTimer::singleShot(50, [&] { QTest::keyClick(&question, Qt::Key_Escape); });
    EndIfStillOpen(question);
    EXPECT_NE(question.exec(), stillOpen);
    EXPECT_EQ(writes, 0);
    EXPECT_FALSE(question.isVisible());
}

INSTANTIATE_TEST_SUITE_P(ResetAndFormat, QuestionKeys,
                         testing::Values(ResetQuestion::ResetSettings, ResetQuestion::FormatCard),
                         [](const auto& info) {
                             return info.param == ResetQuestion::ResetSettings ? "ResetAll"
                                                                               : "Format";
                         });

} // namespace
} // namespace pagestest
