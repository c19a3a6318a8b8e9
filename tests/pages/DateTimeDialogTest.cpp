// SPDX-License-Identifier: GPL-3.0-or-later
// DateTimeDialog as a dialog: what it shows, its timer, the picker and the calendar, and how it
// writes, syncs with the PC or is dismissed.

#include "pages/DateTimeDialog.h"

#include "config/GeneralRecord.h"
#include "config/SettingRecords.h"
#include "i18n/LanguageFiles.h"
#include "i18n/TextLookup.h"
#include "platform/LocalTime.h"
#include "platform/forms/Form.h"
#include "resources/Artwork.h"
#include "tests/pages/DateTimeDialogFixture.h"
#include "widgets/ControlText.h"
#include "widgets/DateControls.h"
#include "widgets/PageSkin.h"
#include "widgets/SkinnedButton.h"
#include "widgets/StaticControl.h"

#include <QImage>
#include <QTableView>
#include <QTest>
#include <QTimeEdit>

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <utility>

namespace {

using namespace pagestest;

// The record line as the program writes it, for a local date and time.
std::string ClockRecord(TimeValue value, const std::string& general = "2,2,1,3",
                        const std::string& tail = "2,1") {
    // The clock fields run day, month, years since 1970, then hour, minute and second, so 4 July
    // 2014 at 13:05:00 gives 4,7,44,13,5,0 between the general and the tail fields. The value has
    // to be one that breaks down to a local time, since the result is used straight away.
    const auto f = platform::BreakDownLocalTime(value);
    std::ostringstream line;
    line << "[1,3," << general << "," << f->day << "," << f->month << "," << f->year - 1970 << ","
         << f->hour << "," << f->minute << "," << f->second << "," << tail << ",]";
    return line.str();
}

// One record has to reach each view of the clock: the two held values, the date box, the calendar,
// the picker and the analog clock. The clock's parent and the empty box list tell a finished
// set-up from one that stopped early, which leaves the clock without a parent and shows a box.
TEST_F(DateTimeDialogTest, OpensOnTheStoredClock) {
    Open(july4);

    EXPECT_EQ(dialog->Date(), July4At1305());
    EXPECT_EQ(dialog->Time(), July4At1305());
    EXPECT_EQ(DateText(), " 07 - 04 - 2014");
    EXPECT_EQ(CalendarSelection(Calendar()), QDate(2014, 7, 4));
    EXPECT_EQ(PickerShows(), (LocalTimeFields{2014, 7, 4, 13, 5, 0}));
    EXPECT_EQ(WindowText(Picker()), "13:05:00");
    const AnalogClock& clock = dialog->ClockView();
    EXPECT_EQ(clock.hour, 13);
    EXPECT_EQ(clock.minute, 5);
    EXPECT_EQ(clock.second, 0);
    EXPECT_EQ(clock.geometry(), QRect(300, 74, 170, 176));
    EXPECT_EQ(clock.parentWidget(), dialog.get());
    EXPECT_TRUE(boxes.ShownBoxes().empty());
    // The settings come out in another order than the line holds them: 2,2,1,3 before the clock
    // and 2,1 after it become 2,3,2,1,2,1, so the line's fourth general value stands second here.
    EXPECT_EQ(GeneralSettingsOf(HeldRecordValues(model->Store(), generalRecord)),
              (GeneralSettings{2, 3, 2, 1, 2, 1}));
}

TEST_F(DateTimeDialogTest, SetsUpItsControlsTextsAndSkin) {
    Open(july4);

    const std::pair<const char*, const char*> texts[] = {{"DateLabel", "MSG_DATE"},
                                                         {"TimeLabel", "MSG_TIME"},
                                                         {"Back", "IDC_RESET_BACK"},
                                                         {"SyncWithPc", "MSG_SYN_WITH_PC"},
                                                         {"Ok", "IDC_OK"}};
    // The captions are compared with the looked-up texts rather than with literals, so the check
    // holds for whichever language is loaded.
    for (const auto& [name, key] : texts)
        EXPECT_EQ(WindowText(Control(name)), LoadText(key)) << name;
    for (const char* name : {"Back", "SyncWithPc", "Ok"}) {
        auto* button = dynamic_cast<SkinnedButton*>(Control(name));
        // ASSERT ends the test here, because the lines below read the button through this pointer.
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(button->CurrentFace(), SkinnedButton::Face::Plain) << name;
        EXPECT_TRUE(button->borderOn && button->raisedBorder) << name;
    }
    for (const char* name : {"DateLabel", "TimeLabel"}) {
        auto* label = dynamic_cast<StaticControl*>(Control(name));
        ASSERT_NE(label, nullptr) << name;
        EXPECT_TRUE(label->IsSimple()) << name;
        const ControlColors colors = label->Look();
        EXPECT_EQ(colors.textColor, QColor(255, 255, 255)) << name;
        EXPECT_TRUE(colors.transparentText) << name;
        ASSERT_TRUE(colors.font.has_value());
        EXPECT_EQ(colors.font->weight(), LabelFont().weight());
        EXPECT_EQ(colors.font->pixelSize(), LabelFont().pixelSize());
        // The base brush, not the background: a simple label draws no background anyway.
        EXPECT_EQ(colors.brush, dialog->palette().window()) << name;
    }
    EXPECT_TRUE(dialog->ClockView().IsSimple());
    // The days stay dark on the calendar's light shade, and the date box keeps its own colours.
    EXPECT_NE(CalendarColor(Calendar(), CalendarPart::Text), QColor(255, 255, 255));
    EXPECT_NE(Control("DateText")->palette().color(QPalette::Text), QColor(255, 255, 255));
    EXPECT_EQ(CalendarColor(Calendar(), CalendarPart::Background), QColor(0xF1, 0xF1, 0xF1));
    EXPECT_EQ(CalendarColor(Calendar(), CalendarPart::MonthBackground), QColor(0xF1, 0xF1, 0xF1));
    EXPECT_EQ(Calendar()->locale().language(), QLocale::English);
    // isVisibleTo asks whether the control would show once the dialog does, so a dialog that isn't
    // on screen can't make these two checks pass by itself.
    EXPECT_FALSE(Control("ClockView")->isVisibleTo(dialog.get()));
    EXPECT_FALSE(Control("SpareFrame")->isVisibleTo(dialog.get()));
}

TEST_F(DateTimeDialogTest, PaintsThePageTileFromItsCorner) {
    Open(july4);

    const QImage painted = dialog->grab().toImage();
    const QImage tile = PatternBrush(Bitmaps::PageTile).textureImage();

    ASSERT_FALSE(tile.isNull());
    // Corners no control covers; the bottom right one shows the tile's repeat.
    const QPoint spots[] = {QPoint(2, 2), QPoint(painted.width() - 3, painted.height() - 3)};
    // The tile starts at the dialog's corner, so the pixel at (x, y) must equal the tile's pixel
    // at (x mod width, y mod height). With a tile 100 pixels wide, for example, x = 497 reads
    // column 97.
    for (const QPoint at : spots)
        EXPECT_EQ(painted.pixel(at), tile.pixel(at.x() % tile.width(), at.y() % tile.height()))
            << at.x() << "," << at.y();
}

TEST_F(DateTimeDialogTest, TimerAdvancesThePickerAndClockButNotTheTimeToWrite) {
    Open(july4);

    // Tick is called by hand, so the step is one second without any waiting. The dialog holds two
    // times: the picker and the clock go from 13:05:00 to 13:05:01, while Time(), the one Ok
    // writes, stays at 13:05:00 and the record comes out unchanged.
    dialog->Tick();

    EXPECT_EQ(PickerShows(), (LocalTimeFields{2014, 7, 4, 13, 5, 1}));
    EXPECT_EQ(dialog->ClockView().second, 1);
    EXPECT_EQ(dialog->Time(), July4At1305());

    Press("Ok");
    EXPECT_EQ(Record(), july4);
}

TEST_F(DateTimeDialogTest, TimerTicksEverySecond) {
    Open(july4);

    // 1300 ms lets a one-second timer fire once with 300 ms to spare, and ends well before a
    // second tick at about 2000 ms would show 13:05:02.
    QTest::qWait(1300);

    EXPECT_EQ(PickerShows(), (LocalTimeFields{2014, 7, 4, 13, 5, 1}));
    EXPECT_EQ(dialog->ClockView().second, 1);
}

TEST_F(DateTimeDialogTest, PickerRollingOverMidnightChangesNoDate) {
    // The stored clock is 4 July 2014, 23:59:59. One tick carries the picker's full date and time
    // to 5 July, 00:00:00, but its text shows just the time, and the date box, the calendar and
    // the date to write stay on the 4th.
    Open("[1,3,2,2,1,3,4,7,44,23,59,59,2,1,]");

    dialog->Tick();

    EXPECT_EQ(PickerShows(), (LocalTimeFields{2014, 7, 5, 0, 0, 0}));
    EXPECT_EQ(WindowText(Picker()), "00:00:00");
    EXPECT_EQ(dialog->Date(), Local(2014, 7, 4, 23, 59, 59));
    EXPECT_EQ(DateText(), " 07 - 04 - 2014");
    EXPECT_EQ(CalendarSelection(Calendar()), QDate(2014, 7, 4));
    Press("Ok");
    EXPECT_EQ(Record(), "[1,3,2,2,1,3,4,7,44,23,59,59,2,1,]");
}

TEST_F(DateTimeDialogTest, TimerFollowsTheCLibraryAcrossTheSpringChange) {
    // The stored clock is 30 March 2014, 01:59:59. The next second is 03:00:00 in a zone whose
    // clocks skip from 2:00 to 3:00 that night, so the tick must add a second to the time value
    // and not count up the fields, which would give 02:00:00.
    Open("[1,3,2,2,1,3,30,3,44,1,59,59,2,1,]");

    dialog->Tick();

    EXPECT_EQ(PickerShows(), (LocalTimeFields{2014, 3, 30, 3, 0, 0}));
    EXPECT_EQ(dialog->ClockView().hour, 3);
}

TEST_F(DateTimeDialogTest, UserChangingThePickerSetsTheTimeToWrite) {
    Open(july4);
    auto* picker = static_cast<QTimeEdit*>(Picker());
    // The arrow key steps the section that is current, so the minutes are chosen first: 13:05:00
    // becomes 13:06:00.
    picker->setCurrentSection(QDateTimeEdit::MinuteSection);

    QTest::keyClick(picker, Qt::Key_Up);

    EXPECT_EQ(dialog->Time(), Local(2014, 7, 4, 13, 6, 0));
    EXPECT_EQ(dialog->ClockView().minute, 6);
    EXPECT_EQ(dialog->Date(), July4At1305());
    // A tick after the user's choice moves what is shown, not what was chosen: Ok still writes
    // 13,6,0.
    dialog->Tick();
    EXPECT_EQ(dialog->Time(), Local(2014, 7, 4, 13, 6, 0));
    Press("Ok");
    EXPECT_EQ(Record(), "[1,3,2,2,1,3,4,7,44,13,6,0,2,1,]");
}

TEST_F(DateTimeDialogTest, WhatTheProgramSetsIsNotTakenAsAUsersChoice) {
    Open(july4);

    // These helpers change the controls from code. Date() and Time() must follow the user's input
    // alone, or the dialog's own updates, such as a tick moving the picker, would replace the
    // values to write.
    SetCalendarSelection(Calendar(), QDate(2015, 1, 1));
    SetPickerDateTime(Picker(), {2015, 1, 1, 8, 0, 0});

    EXPECT_EQ(dialog->Date(), July4At1305());
    EXPECT_EQ(dialog->Time(), July4At1305());
    EXPECT_EQ(DateText(), " 07 - 04 - 2014");
}

TEST_F(DateTimeDialogTest, UserMovingTheCalendarSelectionPicksThatDay) {
    Open(july4);
    // The calendar's day grid is a table view inside the calendar widget and is what handles the
    // arrow keys, so the key is sent there rather than to the calendar itself.
    auto* days = Calendar()->findChild<QTableView*>();
    ASSERT_NE(days, nullptr);

    QTest::keyClick(days, Qt::Key_Right);

    // The picked day is held without the stored time of day, which stays in Time(). Ok joins the
    // two when it writes.
    EXPECT_EQ(dialog->Date(), Local(2014, 7, 5));
    EXPECT_EQ(DateText(), " 07 - 05 - 2014");
    EXPECT_EQ(dialog->Time(), July4At1305());
}

TEST_F(DateTimeDialogTest, PickedDayIsWrittenWithTheStoredTime) {
    Open(july4);

    Pick(QDate(2015, 2, 28));

    EXPECT_EQ(dialog->Date(), Local(2015, 2, 28));
    EXPECT_EQ(DateText(), " 02 - 28 - 2015");
    // The clock keeps showing the time, whatever the day.
    EXPECT_EQ(dialog->ClockView().hour, 13);
    // The day comes from Date() and the time from Time(): 28 February 2015 becomes 28,2,45,
    // followed by the stored 13,5,0. The general and tail fields go back as they were read.
    Press("Ok");
    EXPECT_EQ(Record(), "[1,3,2,2,1,3,28,2,45,13,5,0,2,1,]");
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(DateTimeDialogTest, OkWritesTheRecordExactlyAndClosesAndKeepsTheOtherRecords) {
    Open(july4);
    // The file is replaced after the dialog opened, with one line more than the window has read.
    // The write must therefore work on the file as it is now; putting back the contents read at
    // the start would lose that line.
    drive.Write("ActionConfig", otherRecords + july4 + "\r\n" + "[9,9,untouched,]\r\n");

    Press("Ok");

    // The version record is the one the window's start appended; the line another program
    // added since stays.
    EXPECT_EQ(drive.Read("ActionConfig"), otherRecords + july4 + "\r\n" + "[9,9,untouched,]\r\n");
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

// Days and times the camera can't hold: Ok says why in the words of every writer of the clock,
// writes nothing and leaves the dialog open for another choice.
struct UnholdablePick {
    const char* name;
    QDate day; // an invalid date: the calendar's first day
    QTime time;
    const char* said;
};

// GoogleTest prints the parameter with this operator when a case fails, so the message names the
// case instead of dumping the struct's bytes.
std::ostream& operator<<(std::ostream& out, const UnholdablePick& pick) {
    return out << pick.name;
}

class DateTimeRefused : public DateTimeDialogTest,
                        public testing::WithParamInterface<UnholdablePick> {};

TEST_P(DateTimeRefused, WritesNothingAndSaysWhy) {
    Open(july4);
    // Read after Open, because starting the window may itself append records to the file; the
    // comparison must cover what Ok does and nothing earlier.
    const std::string before = drive.Read("ActionConfig");
    auto* calendar = dynamic_cast<QCalendarWidget*>(Calendar());
    ASSERT_NE(calendar, nullptr);
    // The calendar's first day is known only once the dialog exists, so the table marks it with an
    // invalid date and it is filled in here. The ASSERT below checks that both cases really start
    // from a day before 1972.
    const QDate day = GetParam().day.isValid() ? GetParam().day : calendar->minimumDate();
    ASSERT_LT(day.year(), 1972);
    Pick(day);
    // Setting the time on the edit itself counts as the user's choice, unlike SetPickerDateTime.
    // That is how 01:01:01 gets into the time to write and into the expected sentence.
    static_cast<QTimeEdit*>(Picker())->setTime(GetParam().time);

    Press("Ok");

    EXPECT_EQ(drive.Read("ActionConfig"), before);
    EXPECT_TRUE(dialog->isVisible());
    ASSERT_EQ(boxes.ShownBoxes().size(), 1u);
    EXPECT_EQ(boxes.ShownBoxes()[0].text, GetParam().said);
}

// The two cases are refused for different reasons: 1971-01-01 01:01:01 lies after the camera's
// first day but equals its mark for an unset clock, while 1970-01-01 falls one day short of
// 1970-01-02.
INSTANTIATE_TEST_SUITE_P(
    Dialog, DateTimeRefused,
    testing::Values(UnholdablePick{"TheBlankClock", QDate(1971, 1, 1), QTime(1, 1, 1),
                                   "can't set the camera clock to 1971-01-01 01:01:01: "
                                   "1971-01-01 01:01:01 is how the camera marks a clock that "
                                   "was never set"},
                    // A day before 1900 stands for 1970-01-01, as the dialog has always taken it.
                    UnholdablePick{"TheCalendarsFirstDay", QDate(), QTime(1, 1, 1),
                                   "can't set the camera clock to 1970-01-01 01:01:01: the "
                                   "camera's clock starts on 1970-01-02"}),
    [](const testing::TestParamInfo<UnholdablePick>& info) {
        // GoogleTest appends this to the test's name, so each name must be unique within the suite
        // and hold no spaces or punctuation.
        return std::string(info.param.name);
    });

// Sync With PC on a PC clock the camera can't hold: the same sentence, nothing written.
TEST_F(DateTimeDialogTest, SyncWithPcRefusesAPcClockTheCameraCantHold) {
    const struct {
        LocalTimeFields pc;
        const char* said;
    } cases[] = {
        {{1969, 12, 31, 23, 59, 59},
         "can't set the camera clock to 1969-12-31 23:59:59: the camera's clock starts on "
         "1970-01-02"},
        {{1971, 1, 1, 1, 1, 1},
         "can't set the camera clock to 1971-01-01 01:01:01: 1971-01-01 01:01:01 is how the "
         "camera marks a clock that was never set"},
    };
    for (const auto& c : cases) {
        // Each case opens the dialog afresh, so the clock given to the first one can't carry over
        // into the second.
        Open(july4);
        const std::string before = drive.Read("ActionConfig");
        dialog->pcClock =
            Local(c.pc.year, c.pc.month, c.pc.day, c.pc.hour, c.pc.minute, c.pc.second);
        // The list of shown boxes may still hold those of the case before, so the check counts one
        // more box than now and then reads the last.
        const std::size_t shownBefore = boxes.ShownBoxes().size();

        Press("SyncWithPc");

        EXPECT_EQ(drive.Read("ActionConfig"), before) << c.said;
        ASSERT_EQ(boxes.ShownBoxes().size(), shownBefore + 1) << c.said;
        EXPECT_EQ(boxes.ShownBoxes().back().text, c.said);
    }
}

// The window says it in the language shown, with the clock filled in; the command line keeps
// its English sentence.
TEST_F(DateTimeDialogTest, RefusalIsInTheLanguageShown) {
    Open(july4);
    // The first choice writes the nine language files out; the second finds German among them.
    InitLanguage(".", "");
    InitLanguage(".", "German");
    auto* calendar = dynamic_cast<QCalendarWidget*>(Calendar());
    ASSERT_NE(calendar, nullptr);
    Pick(calendar->minimumDate());
    static_cast<QTimeEdit*>(Picker())->setTime(QTime(1, 1, 1));

    // The dialog was opened before the language changed, so the German sentence appears only if
    // the text is looked up when Ok refuses the clock, not when the dialog is built. The date and
    // time inside it keep the same year-first form.
    Press("Ok");

    ASSERT_EQ(boxes.ShownBoxes().size(), 1u);
    EXPECT_EQ(boxes.ShownBoxes()[0].text,
              "Die Kamerauhr kann nicht auf 1970-01-01 01:01:01 gestellt "
              "werden: Die Kamerauhr beginnt am 1970-01-02");
    EXPECT_TRUE(dialog->isVisible());
}

struct Dismissal {
    const char* name;
    // A plain function pointer, so the lambdas in the table can't capture anything and get the
    // dialog as their argument.
    void (*dismiss)(OpenDialog&);
};

std::ostream& operator<<(std::ostream& out, const Dismissal& way) {
    return out << way.name;
}

class DateTimeDismissed : public DateTimeDialogTest,
                          public testing::WithParamInterface<Dismissal> {};

TEST_P(DateTimeDismissed, WritesNothing) {
    Open(july4);
    // Both the day and the time are changed first, so a dismissal that saved anything would show
    // up in the file.
    Pick(QDate(2015, 2, 28));
    QTest::keyClick(static_cast<QTimeEdit*>(Picker()), Qt::Key_Up);
    const std::string before = drive.Read("ActionConfig");

    GetParam().dismiss(*dialog);

    EXPECT_EQ(drive.Read("ActionConfig"), before);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    // The clock stops with the dialog.
    const LocalTimeFields shown = PickerShows();
    // Longer than one tick, so a timer still running would have moved the picker. The dialog is
    // only closed, not destroyed, which is why its picker can still be read.
    QTest::qWait(1300);
    EXPECT_EQ(PickerShows(), shown);
}

// A button, a key and the window's own close must all end as Rejected. The lambdas have no fixture
// at hand, so Back is found through the dialog's form.
INSTANTIATE_TEST_SUITE_P(
    Dialog, DateTimeDismissed,
    testing::Values(Dismissal{"Back",
                              [](OpenDialog& d) {
                                  static_cast<QAbstractButton*>(
                                      platform::Form::Of(&d)->Control("Back"))
                                      ->click();
                              }},
                    Dismissal{"Escape", [](OpenDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
                    Dismissal{"Closed", [](OpenDialog& d) { d.close(); }}),
    [](const testing::TestParamInfo<Dismissal>& info) { return std::string(info.param.name); });

TEST_F(DateTimeDialogTest, SyncWithPcWritesThePcClockAtOnceAndStaysOpen) {
    Open(july4);

    // No fixed PC clock is set here, so the test reads the real one before and after the press;
    // the value taken must lie between the two, both ends included.
    const TimeValue from = platform::CurrentTime();
    Press("SyncWithPc");
    const TimeValue to = platform::CurrentTime();

    const TimeValue now = dialog->Date();
    EXPECT_GE(now, from);
    EXPECT_LE(now, to);
    EXPECT_EQ(dialog->Time(), now);
    // ClockRecord's default general and tail fields are those of the opened record, so this also
    // shows that syncing changes the clock fields alone.
    EXPECT_EQ(Record(), ClockRecord(now));
    EXPECT_EQ(DateText(), FormatDateText(now));
    const auto local = platform::BreakDownLocalTime(now);
    const QDate today(local->year, local->month, local->day);
    EXPECT_EQ(CalendarSelection(Calendar()), today);
    EXPECT_EQ(CalendarToday(Calendar()), today);
    EXPECT_EQ(PickerShows(), *local);
    EXPECT_EQ(dialog->ClockView().second, local->second);
    EXPECT_TRUE(dialog->isVisible());

    // The sync was written at once, so leaving with Back afterwards doesn't undo it.
    Press("Back");
    EXPECT_EQ(Record(), ClockRecord(now));
}

TEST_F(DateTimeDialogTest, MissingRecordIsAppendedAndReadsAsTheBlankClock) {
    // The file is opened without a (1,3) record. The one appended has four general fields of 1,
    // then six zeros for the clock and two for the tail; those clock zeros read as noon on 1
    // January 1971, not as the 01:01:01 mark.
    OpenOn(otherRecords);

    EXPECT_EQ(Record(), "[1,3,1,1,1,1,0,0,0,0,0,0,0,0,]");
    EXPECT_EQ(dialog->Date(), Local(1971, 1, 1, 12, 0, 0));
    EXPECT_EQ(DateText(), " 01 - 01 - 1971");
    EXPECT_EQ(PickerShows(), (LocalTimeFields{1971, 1, 1, 12, 0, 0}));
}

TEST_F(DateTimeDialogTest, ClockNoTimeValueCanHoldIsReportedAndEndsTheSetUp) {
    // The day field is 0, which no month has, so the record can't be turned into a time value.
    Open("[1,3,2,2,1,3,0,7,44,13,5,0,2,1,]");

    ASSERT_EQ(boxes.ShownBoxes().size(), 1u);
    EXPECT_EQ(boxes.ShownBoxes()[0].text, improperArgument);
    EXPECT_EQ(DateText(), "");
    // The set-up stops before the clock is placed in the dialog and before the captions are looked
    // up, so the date label still has the text it was created with.
    EXPECT_EQ(dialog->ClockView().parentWidget(), nullptr);
    EXPECT_EQ(WindowText(Control("DateLabel")), "Date");
    // Nothing that needs the clock runs: the picker is not advanced.
    const LocalTimeFields shown = PickerShows();
    QTest::qWait(1300);
    EXPECT_EQ(PickerShows(), shown);
}

} // namespace
