/*
 * Tests the date and time page from its free conversion functions up to the whole dialog. The
 * fixture writes a config file to a temporary drive, builds the store on it and then the dialog on
 * the store, and drives the dialog with key presses, timer steps and the messages that controls
 * send. Results are read back from the controls, from Date() and Time(), and from the clock record
 * on disk. Date and time are kept as separate values that meet when the record is written. The
 * expected values assume Berlin time, so the zone must be pinned before a test converts anything.
 */
#include "config/CFileClass.h"
#include "i18n/TextLookup.h"
#include "pages/CDateTimeSet.h"
#include "platform/LocalTime.h"
#include "platform/ui/DateControls.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/StaticControl.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/TempDrive.h"
#include "widgets/PageSkin.h"

#include <QTableView>
#include <QTest>
#include <QTimeEdit>

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <ostream>
#include <sstream>

namespace platform {
// Found by argument-dependent lookup, so in the fields' own namespace.
bool operator==(const LocalTimeFields& a, const LocalTimeFields& b) {
    // Compares the six fields the tests set. One left out here would let a wrong value pass
    // unnoticed.
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour &&
           a.minute == b.minute && a.second == b.second;
}

std::ostream& operator<<(std::ostream& out, const LocalTimeFields& f) {
    return out << f.year << "-" << f.month << "-" << f.day << " " << f.hour << ":" << f.minute
               << ":" << f.second;
}
} // namespace platform

namespace {

using platform::LocalTimeFields;
using platform::TimeValue;

// GetDlgItem and Dispatch find controls by these numbers, so they must equal the ids the dialog
// gives its controls.
constexpr int dateLabel = 1095;
constexpr int timeLabel = 1096;
constexpr int dateText = 1081;
constexpr int pickerId = 1073;
constexpr int calendarId = 1074;
constexpr int backButton = 1034;
constexpr int syncButton = 1032;
constexpr int okButton = 1033;

constexpr const char* improperArgument = "Encountered an improper argument.";

// The time defaults to midnight, which is the value a picked calendar day turns into.
TimeValue Local(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return platform::makeLocalTime({year, month, day, hour, minute, second});
}

// The record line as the program writes it, for a local date and time.
std::string ClockRecord(TimeValue value, const std::string& general = "2,2,1,3",
                        const std::string& tail = "2,1") {
    // The value must be one that can be broken down, since the result is dereferenced unchecked.
    // The year is written as its distance from 1970, so 2014 becomes 44 and 1969 would become -1.
    const auto f = platform::breakDownLocalTime(value);
    std::ostringstream line;
    line << "[1,3," << general << "," << f->day << "," << f->month << "," << f->year - 1970 << ","
         << f->hour << "," << f->minute << "," << f->second << "," << tail << ",]";
    return line.str();
}

// FormatDateText and the conversions of what the calendar and the picker hold.

TEST(FormatDateText, GivesMonthDayAndYearAfterASpace) {
    EXPECT_EQ(FormatDateText(Local(2014, 7, 4, 13, 5, 0)), " 07 - 04 - 2014");
    EXPECT_EQ(FormatDateText(Local(2015, 12, 31, 23, 59, 59)), " 12 - 31 - 2015");
}

TEST(FormatDateText, UsesTheLocalDate) {
    // Midnight UTC of New Year is already 01:00 in Berlin; 23:30 UTC the next day in Berlin.
    EXPECT_EQ(FormatDateText(0), " 01 - 01 - 1970");
    // Berlin is two hours ahead of UTC in July, so the local time is 01:30 on the 5th.
    EXPECT_EQ(FormatDateText(1404516600), " 07 - 05 - 2014"); // 2014-07-04 23:30 UTC
}

TEST(FormatDateText, IsEmptyForATimeThatCannotBeBrokenDown) {
    // A failed breakdown gives an empty text rather than an exception, so a caller can show the
    // result without catching anything.
    EXPECT_EQ(FormatDateText(std::numeric_limits<TimeValue>::max()), "");
}

TEST(CalendarDayTime, IsTheDaysLocalMidnight) {
    EXPECT_EQ(CalendarDayTime(QDate(2014, 7, 4)), Local(2014, 7, 4));
    // Winter time in Berlin: one hour before the epoch, still a day that can be held.
    EXPECT_EQ(CalendarDayTime(QDate(1970, 1, 1)), -3600);
}

TEST(CalendarDayTime, DayBefore1900IsZero) {
    EXPECT_EQ(CalendarDayTime(QDate(1899, 12, 31)), 0);
    EXPECT_EQ(CalendarDayTime(QDate(1752, 9, 14)), 0);
}

// Together with the tests around it this fixes three ranges: before 1900 the result is 0, from
// 1900 to 1969 the conversion throws, and from 1970 on the day has a value. The upper edge is
// sharp: local midnight of 1 January 1970 is -3600 and accepted, while the day before, which would
// be -90000, is refused.
TEST(CalendarDayTime, DayFrom1900UpTo1970CannotBeHeld) {
    EXPECT_THROW(CalendarDayTime(QDate(1900, 1, 1)), platform::TimeConversionError);
    EXPECT_THROW(CalendarDayTime(QDate(1950, 6, 1)), platform::TimeConversionError);
    EXPECT_THROW(CalendarDayTime(QDate(1969, 12, 31)), platform::TimeConversionError);
}

TEST(PickerTimeValue, IsTheLocalMomentAndZeroBefore1900) {
    EXPECT_EQ(PickerTimeValue({2014, 7, 4, 13, 5, 0}), Local(2014, 7, 4, 13, 5, 0));
    EXPECT_EQ(PickerTimeValue({1899, 12, 31, 23, 59, 59}), 0);
}

// The dialog on a camera drive.

class OpenDialog : public CDateTimeSet {
public:
    using CDateTimeSet::CDateTimeSet;
    // Runs one timer step at once, so a test needs no waiting and knows exactly how many seconds
    // have passed.
    void Tick() { OnTimer(1); }
};

// These stand before the clock record in the file, so a save has to find its own line by the
// leading numbers and leave these two as they are.
const std::string otherRecords =
    "[1,1,1,1,1,0,0,0,0,0,0,0,0,0,]\r\n[1,2,1,1,0,0,0,0,0,0,0,0,0,0,]\r\n";

class DateTimeDialog : public testing::Test {
protected:
    void Open(const std::string& clockRecord) { OpenOn(otherRecords + clockRecord + "\r\n"); }
    // The order matters: the file must exist before the store and dialog look for it, and the
    // dialog is given a plain pointer to the store, which must outlive it. Each test calls this
    // once, directly or through Open.
    void OpenOn(const std::string& file) {
        drive.write("ActionConfig", file);
        store = std::make_unique<CFileClass>();
        dialog = std::make_unique<OpenDialog>(store.get());
        dialog->Create();
        dialog->show();
    }

    QWidget* Calendar() const { return dialog->GetDlgItem(calendarId); }
    QWidget* Picker() const { return dialog->GetDlgItem(pickerId); }
    std::string DateText() const { return dialog->GetDlgItemText(dateText); }
    LocalTimeFields PickerShows() const {
        // A picker without a value yields default fields, so a comparison fails with a readable
        // message instead of an empty optional being dereferenced.
        return platform::PickerDateTime(Picker()).value_or(LocalTimeFields{});
    }

    // A user picks a day: the calendar changes and tells the dialog.
    void Pick(QDate day) {
        // Setting the selection from code does not tell the dialog, so the change message is sent
        // by hand afterwards. The selection must come first, because the test expects the dialog
        // to act on the day the calendar then holds. A failed assertion ends this helper but not
        // the test that called it.
        ASSERT_TRUE(platform::SetCalendarSelection(Calendar(), day));
        dialog->Dispatch(platform::WM_NOTIFY, calendarId, platform::MCN_SELCHANGE);
    }
    void Press(int button) { dialog->Dispatch(platform::WM_COMMAND, button, platform::BN_CLICKED); }

    // Reads the file afresh, so it shows what is really on disk. Lines are split at the line feed,
    // which leaves a carriage return at the end to strip. The first matching line is returned, or
    // an empty text if there is none.
    std::string Record() const {
        std::istringstream lines(drive.read("ActionConfig"));
        for (std::string line; std::getline(lines, line);)
            if (line.starts_with("[1,3,"))
                return line.ends_with('\r') ? line.substr(0, line.size() - 1) : line;
        return {};
    }

    // Members are destroyed in reverse order, so the dialog goes before the store it points to,
    // and the temporary drive goes last. Keep this order when adding members.
    TempDrive drive;
    MessageBoxRecorder boxes;
    std::unique_ptr<CFileClass> store;
    std::unique_ptr<OpenDialog> dialog;
};

// In order: four settings (2,2,1,3), then day 4, month 7 and year 44 for 2014, then 13:05:00, then
// two more settings (2,1).
const std::string july4 = "[1,3,2,2,1,3,4,7,44,13,5,0,2,1,]";
// Worked out when a test runs, once the time zone is pinned.
const LocalTimeFields july4At1305Fields{2014, 7, 4, 13, 5, 0};
TimeValue July4At1305() {
    return platform::makeLocalTime(july4At1305Fields);
}

TEST_F(DateTimeDialog, OpensOnTheStoredClock) {
    Open(july4);

    EXPECT_EQ(dialog->Date(), July4At1305());
    EXPECT_EQ(dialog->Time(), July4At1305());
    EXPECT_EQ(DateText(), " 07 - 04 - 2014");
    EXPECT_EQ(platform::CalendarSelection(Calendar()), QDate(2014, 7, 4));
    EXPECT_EQ(PickerShows(), (LocalTimeFields{2014, 7, 4, 13, 5, 0}));
    EXPECT_EQ(platform::WindowText(Picker()), "13:05:00");
    const CClockView& clock = dialog->ClockView();
    EXPECT_EQ(clock.hour, 13);
    EXPECT_EQ(clock.minute, 5);
    EXPECT_EQ(clock.second, 0);
    EXPECT_TRUE(clock.HasWindow());
    EXPECT_EQ(clock.geometry(), QRect(300, 74, 170, 176));
    EXPECT_EQ(clock.parentWidget(), dialog.get());
    EXPECT_TRUE(boxes.shown().empty());
    const GeneralSettings& settings = dialog->Settings();
    EXPECT_EQ(settings.tvType, 2);
    EXPECT_EQ(settings.autoPowerOff, 2);
    EXPECT_EQ(settings.option5, 1);
    EXPECT_EQ(settings.frequency, 3);
    EXPECT_EQ(settings.autoRotation, 2);
    EXPECT_EQ(settings.languageNumber, 1);
}

TEST_F(DateTimeDialog, SetsUpItsControlsTextsAndSkin) {
    Open(july4);

    EXPECT_EQ(dialog->GetDlgItemText(dateLabel), LoadText("MSG_DATE"));
    EXPECT_EQ(dialog->GetDlgItemText(timeLabel), LoadText("MSG_TIME"));
    EXPECT_EQ(dialog->GetDlgItemText(backButton), LoadText("IDC_RESET_BACK"));
    EXPECT_EQ(dialog->GetDlgItemText(syncButton), LoadText("MSG_SYN_WITH_PC"));
    EXPECT_EQ(dialog->GetDlgItemText(okButton), LoadText("IDC_OK"));
    for (const int id : {backButton, syncButton, okButton}) {
        auto* button = dynamic_cast<CButtonST*>(dialog->GetDlgItem(id));
        ASSERT_NE(button, nullptr) << id;
        EXPECT_EQ(button->CurrentFace(), CButtonST::Face::Plain) << id;
        EXPECT_TRUE(button->borderOn && button->raisedBorder) << id;
    }
    for (const int id : {dateLabel, timeLabel}) {
        auto* label = dynamic_cast<platform::StaticControl*>(dialog->GetDlgItem(id));
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->IsSimple()) << id;
        // The dialog is asked for the colours it would hand this control, which checks its choice
        // without comparing painted pixels.
        const platform::ControlColors colors = dialog->ControlColorsFor(label);
        EXPECT_EQ(colors.textColor, QColor(255, 255, 255)) << id;
        EXPECT_TRUE(colors.transparentText) << id;
        ASSERT_TRUE(colors.font.has_value());
        EXPECT_EQ(colors.font->weight(), LabelFont().weight());
        EXPECT_EQ(colors.font->pixelSize(), LabelFont().pixelSize());
        // The base brush, not the background: a simple label draws no background anyway.
        EXPECT_EQ(colors.brush, dialog->palette().window()) << id;
    }
    EXPECT_TRUE(dialog->ClockView().IsSimple());
    // A brush with a texture means the dialog's own background is a picture and not a flat colour.
    EXPECT_FALSE(dialog->ControlColorsFor(dialog.get()).brush.texture().isNull());
    EXPECT_EQ(dialog->ControlColorsFor(Calendar()).textColor, QColor(255, 255, 255));
    EXPECT_NE(dialog->ControlColorsFor(dialog->GetDlgItem(dateText)).textColor,
              QColor(255, 255, 255));
    EXPECT_EQ(platform::CalendarColor(Calendar(), platform::MCSC_BACKGROUND),
              QColor(0xF1, 0xF1, 0xF1));
    EXPECT_EQ(platform::CalendarColor(Calendar(), platform::MCSC_MONTHBK),
              QColor(0xF1, 0xF1, 0xF1));
    EXPECT_EQ(Calendar()->locale().language(), QLocale::English);
    // isVisibleTo tells whether a control would show if the dialog did, so it finds those hidden
    // on their own account.
    EXPECT_FALSE(dialog->GetDlgItem(1110)->isVisibleTo(dialog.get()));
    EXPECT_FALSE(dialog->GetDlgItem(1111)->isVisibleTo(dialog.get()));
}

TEST_F(DateTimeDialog, TimerAdvancesThePickerAndClockButNotTheTimeToWrite) {
    Open(july4);

    dialog->Tick();

    EXPECT_EQ(PickerShows(), (LocalTimeFields{2014, 7, 4, 13, 5, 1}));
    EXPECT_EQ(dialog->ClockView().second, 1);
    EXPECT_EQ(dialog->Time(), July4At1305());

    // Ok must write second 0, although the picker already shows second 1.
    Press(okButton);
    EXPECT_EQ(Record(), july4);
}

TEST_F(DateTimeDialog, TimerTicksEverySecond) {
    Open(july4);

    // The wait covers one timer period but not two, so the picker should stand at second 1.
    QTest::qWait(1300);

    EXPECT_EQ(PickerShows(), (LocalTimeFields{2014, 7, 4, 13, 5, 1}));
    EXPECT_EQ(dialog->ClockView().second, 1);
}

TEST_F(DateTimeDialog, PickerRollingOverMidnightChangesNoDate) {
    Open("[1,3,2,2,1,3,4,7,44,23,59,59,2,1,]");

    dialog->Tick();

    // The second carries into the picker's own date, which becomes 5 July. The checks below make
    // sure that this day reaches neither the dialog's date nor the record.
    EXPECT_EQ(PickerShows(), (LocalTimeFields{2014, 7, 5, 0, 0, 0}));
    EXPECT_EQ(platform::WindowText(Picker()), "00:00:00");
    EXPECT_EQ(dialog->Date(), Local(2014, 7, 4, 23, 59, 59));
    EXPECT_EQ(DateText(), " 07 - 04 - 2014");
    EXPECT_EQ(platform::CalendarSelection(Calendar()), QDate(2014, 7, 4));
    Press(okButton);
    EXPECT_EQ(Record(), "[1,3,2,2,1,3,4,7,44,23,59,59,2,1,]");
}

TEST_F(DateTimeDialog, TimerFollowsTheCLibraryAcrossTheSpringChange) {
    Open("[1,3,2,2,1,3,30,3,44,1,59,59,2,1,]");

    // Clocks in Berlin jump from 02:00 to 03:00 that night, so the second after 01:59:59 is
    // 03:00:00.
    dialog->Tick();

    EXPECT_EQ(PickerShows(), (LocalTimeFields{2014, 3, 30, 3, 0, 0}));
    EXPECT_EQ(dialog->ClockView().hour, 3);
}

TEST_F(DateTimeDialog, UserChangingThePickerSetsTheTimeToWrite) {
    Open(july4);
    auto* picker = static_cast<QTimeEdit*>(Picker());
    picker->setCurrentSection(QDateTimeEdit::MinuteSection);

    // Up steps the current section, the minute chosen above, and reaches the dialog as a user's
    // change.
    QTest::keyClick(picker, Qt::Key_Up);

    EXPECT_EQ(dialog->Time(), Local(2014, 7, 4, 13, 6, 0));
    EXPECT_EQ(dialog->ClockView().minute, 6);
    EXPECT_EQ(dialog->Date(), July4At1305());
    dialog->Tick();
    EXPECT_EQ(dialog->Time(), Local(2014, 7, 4, 13, 6, 0));
    Press(okButton);
    EXPECT_EQ(Record(), "[1,3,2,2,1,3,4,7,44,13,6,0,2,1,]");
}

TEST_F(DateTimeDialog, WhatTheProgramSetsIsNotTakenAsAUsersChoice) {
    Open(july4);

    // No message follows these two calls, unlike in Pick, so the dialog must keep its stored
    // values even though both controls now show 2015.
    platform::SetCalendarSelection(Calendar(), QDate(2015, 1, 1));
    platform::SetPickerDateTime(Picker(), {2015, 1, 1, 8, 0, 0});

    EXPECT_EQ(dialog->Date(), July4At1305());
    EXPECT_EQ(dialog->Time(), July4At1305());
    EXPECT_EQ(DateText(), " 07 - 04 - 2014");
}

TEST_F(DateTimeDialog, UserMovingTheCalendarSelectionPicksThatDay) {
    Open(july4);
    auto* days = Calendar()->findChild<QTableView*>();
    ASSERT_NE(days, nullptr);

    QTest::keyClick(days, Qt::Key_Right);

    EXPECT_EQ(dialog->Date(), Local(2014, 7, 5));
    EXPECT_EQ(DateText(), " 07 - 05 - 2014");
    EXPECT_EQ(dialog->Time(), July4At1305());
}

TEST_F(DateTimeDialog, PickedDayIsWrittenWithTheStoredTime) {
    Open(july4);

    Pick(QDate(2015, 2, 28));

    EXPECT_EQ(dialog->Date(), Local(2015, 2, 28));
    EXPECT_EQ(DateText(), " 02 - 28 - 2015");
    // The clock keeps showing the time, whatever the day.
    EXPECT_EQ(dialog->ClockView().hour, 13);
    // The year is 45 for 2015, and 13,5,0 comes from the stored time. Taking the time from the
    // picked day would write 0,0,0, since that value is midnight.
    Press(okButton);
    EXPECT_EQ(Record(), "[1,3,2,2,1,3,28,2,45,13,5,0,2,1,]");
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(DateTimeDialog, OkWritesTheRecordExactlyAndClosesAndKeepsTheOtherRecords) {
    Open(july4);
    drive.write("ActionConfig", otherRecords + july4 + "\r\n" + "[9,9,untouched,]\r\n");

    Press(okButton);

    // The line put into the file after opening is not part of the expected result; the two records
    // from opening and the clock record are.
    EXPECT_EQ(drive.read("ActionConfig"), otherRecords + july4 + "\r\n");
    EXPECT_FALSE(dialog->isVisible());
}

struct Dismissal {
    const char* name;
    // A plain function pointer, so the lambdas in the list below must capture nothing.
    void (*dismiss)(OpenDialog&);
};

std::ostream& operator<<(std::ostream& out, const Dismissal& way) {
    return out << way.name;
}

class DateTimeDismissed : public DateTimeDialog, public testing::WithParamInterface<Dismissal> {};

TEST_P(DateTimeDismissed, WritesNothing) {
    Open(july4);
    Pick(QDate(2015, 2, 28));
    QTest::keyClick(static_cast<QTimeEdit*>(Picker()), Qt::Key_Up);
    // Taken after both edits, so the comparison covers the dismissal itself.
    const std::string before = drive.read("ActionConfig");

    GetParam().dismiss(*dialog);

    EXPECT_EQ(drive.read("ActionConfig"), before);
    EXPECT_FALSE(dialog->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Dialog, DateTimeDismissed,
    testing::Values(Dismissal{"Back",
                              [](OpenDialog& d) {
                                  d.Dispatch(platform::WM_COMMAND, backButton,
                                             platform::BN_CLICKED);
                              }},
                    Dismissal{"Escape",
                              [](OpenDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }}),
    [](const testing::TestParamInfo<Dismissal>& info) { return std::string(info.param.name); });

TEST_F(DateTimeDialog, SyncWithPcWritesThePcClockAtOnceAndStaysOpen) {
    Open(july4);

    // Reading the clock on both sides of the press gives the limits for the value the dialog took.
    const TimeValue from = platform::currentTime();
    Press(syncButton);
    const TimeValue to = platform::currentTime();

    const TimeValue now = dialog->Date();
    EXPECT_GE(now, from);
    EXPECT_LE(now, to);
    EXPECT_EQ(dialog->Time(), now);
    // The settings around the clock must still be 2,2,1,3 and 2,1, the defaults of ClockRecord.
    EXPECT_EQ(Record(), ClockRecord(now));
    EXPECT_EQ(DateText(), FormatDateText(now));
    const auto local = platform::breakDownLocalTime(now);
    const QDate today(local->year, local->month, local->day);
    EXPECT_EQ(platform::CalendarSelection(Calendar()), today);
    EXPECT_EQ(platform::CalendarToday(Calendar()), today);
    EXPECT_EQ(PickerShows(), *local);
    EXPECT_EQ(dialog->ClockView().second, local->second);
    EXPECT_TRUE(dialog->isVisible());

    Press(backButton);
    EXPECT_EQ(Record(), ClockRecord(now));
}

TEST_F(DateTimeDialog, MissingRecordIsAppendedAndReadsAsTheBlankClock) {
    OpenOn(otherRecords);

    // The settings start at 1 and the rest at 0. A clock of zeros reads as noon on 1 January 1971.
    EXPECT_EQ(Record(), "[1,3,1,1,1,1,0,0,0,0,0,0,0,0,]");
    EXPECT_EQ(dialog->Date(), Local(1971, 1, 1, 12, 0, 0));
    EXPECT_EQ(DateText(), " 01 - 01 - 1971");
    EXPECT_EQ(PickerShows(), (LocalTimeFields{1971, 1, 1, 12, 0, 0}));
}

TEST_F(DateTimeDialog, ClockNoTimeValueCanHoldIsReportedAndEndsTheSetUp) {
    // The day is 0 but the month is not, so this is not the blank clock, and no real day fits it.
    Open("[1,3,2,2,1,3,0,7,44,13,5,0,2,1,]");

    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, improperArgument);
    EXPECT_EQ(DateText(), "");
    EXPECT_FALSE(dialog->ClockView().HasWindow());
    // Still not the looked-up text, because the set-up ended before the texts were put in.
    EXPECT_EQ(dialog->GetDlgItemText(dateLabel), "Date");
}

// The date selection rules: from a clock after 1971 any day that can be held is taken; from
// 1971 or before, a day that lands in 1970 is refused and the calendar goes back.

struct SelectionCase {
    const char* name;
    std::string clock;
    QDate picked;
    LocalTimeFields date; // as a local time value
    std::string text;
    // The day the calendar shows afterwards. It can differ from the date: a refused day is taken
    // back, but one that cannot be held stays selected.
    QDate selected;
    bool reported = false;
};

std::ostream& operator<<(std::ostream& out, const SelectionCase& c) {
    return out << c.name;
}

class DateSelection : public DateTimeDialog, public testing::WithParamInterface<SelectionCase> {};

TEST_P(DateSelection, FollowsTheRules) {
    const SelectionCase& c = GetParam();
    Open(c.clock);
    // Read before the pick, to prove below that choosing a day leaves the time alone.
    const TimeValue time = dialog->Time();

    Pick(c.picked);

    EXPECT_EQ(dialog->Date(), platform::makeLocalTime(c.date));
    EXPECT_EQ(DateText(), c.text);
    EXPECT_EQ(platform::CalendarSelection(Calendar()), c.selected);
    EXPECT_EQ(dialog->Time(), time);
    EXPECT_EQ(boxes.shown().size(), c.reported ? 1u : 0u);
    // A failed EXPECT does not stop the test, so the list is checked again before its first entry
    // is read.
    if (c.reported && !boxes.shown().empty()) {
        EXPECT_EQ(boxes.shown()[0].text, improperArgument);
    }
}

const std::string blank = "[1,3,2,2,1,3,0,0,0,0,0,0,2,1,]";
// The year is -1, which is 1969. Such a clock can be loaded, although a day of 1969 cannot be
// picked in the calendar.
const std::string in1969 = "[1,3,2,2,1,3,4,7,-1,13,5,0,2,1,]";

// Three outcomes are covered. An accepted day becomes the date at midnight. A refused day changes
// nothing and shows no message: from the blank clock, 5 May 1970 sends the calendar back to 1
// January 1971. A day without a time value shows the message. Days before 1900 become 0, which
// lies in 1970, so 1850 is accepted from 2014 but refused from the blank clock.
INSTANTIATE_TEST_SUITE_P(
    Rules, DateSelection,
    testing::Values(
        SelectionCase{"from2014To1970", july4, QDate(1970, 5, 5),
                      LocalTimeFields{1970, 5, 5, 0, 0, 0}, " 05 - 05 - 1970", QDate(1970, 5, 5)},
        SelectionCase{"from2014ToNewYear1970", july4, QDate(1970, 1, 1),
                      LocalTimeFields{1970, 1, 1, 0, 0, 0}, " 01 - 01 - 1970", QDate(1970, 1, 1)},
        SelectionCase{"fromBlankTo1970IsRefused", blank, QDate(1970, 5, 5),
                      LocalTimeFields{1971, 1, 1, 12, 0, 0}, " 01 - 01 - 1971", QDate(1971, 1, 1)},
        SelectionCase{"fromBlankTo1971", blank, QDate(1971, 3, 3),
                      LocalTimeFields{1971, 3, 3, 0, 0, 0}, " 03 - 03 - 1971", QDate(1971, 3, 3)},
        SelectionCase{"from1969To1970IsRefused", in1969, QDate(1970, 8, 1),
                      LocalTimeFields{1969, 7, 4, 13, 5, 0}, " 07 - 04 - 1969", QDate(1969, 7, 4)},
        SelectionCase{"from1969To2014", in1969, QDate(2014, 1, 2),
                      LocalTimeFields{2014, 1, 2, 0, 0, 0}, " 01 - 02 - 2014", QDate(2014, 1, 2)},
        // A day before 1900 is time value 0, in Berlin 01:00 on 1 January 1970.
        SelectionCase{"from2014ToBefore1900", july4, QDate(1850, 1, 1),
                      LocalTimeFields{1970, 1, 1, 1, 0, 0}, " 01 - 01 - 1970", QDate(1850, 1, 1)},
        SelectionCase{"fromBlankToBefore1900IsRefused", blank, QDate(1850, 1, 1),
                      LocalTimeFields{1971, 1, 1, 12, 0, 0}, " 01 - 01 - 1971", QDate(1971, 1, 1)},
        // Days that can't be held are reported; date and text stay, the calendar keeps the day.
        SelectionCase{"from2014To1950CannotBeHeld", july4, QDate(1950, 6, 1), july4At1305Fields,
                      " 07 - 04 - 2014", QDate(1950, 6, 1), true},
        SelectionCase{"from2014To1900CannotBeHeld", july4, QDate(1900, 1, 1), july4At1305Fields,
                      " 07 - 04 - 2014", QDate(1900, 1, 1), true},
        SelectionCase{"fromBlankToNewYearsEve1969CannotBeHeld", blank, QDate(1969, 12, 31),
                      LocalTimeFields{1971, 1, 1, 12, 0, 0}, " 01 - 01 - 1971", QDate(1969, 12, 31),
                      true}),
    [](const testing::TestParamInfo<SelectionCase>& info) { return std::string(info.param.name); });

TEST_F(DateTimeDialog, OnceInItA1970DateRefusesOther1970Days) {
    Open(july4);
    Pick(QDate(1970, 5, 5));

    // The first pick was judged from 2014 and accepted. This one is judged from 1970, where
    // another day of 1970 is refused, so the date stays at 5 May. A day in 1971 is still open and
    // leads out again.
    Pick(QDate(1970, 6, 6));

    EXPECT_EQ(dialog->Date(), Local(1970, 5, 5));
    EXPECT_EQ(DateText(), " 05 - 05 - 1970");
    EXPECT_EQ(platform::CalendarSelection(Calendar()), QDate(1970, 5, 5));

    Pick(QDate(1971, 6, 6));
    EXPECT_EQ(dialog->Date(), Local(1971, 6, 6));
}

TEST_F(DateTimeDialog, PickingA1970DayFrom2014WritesIt) {
    Open(july4);

    Pick(QDate(1970, 5, 5));
    Press(okButton);

    // The year field is 0 for 1970, next to day 5, month 5 and the stored time 13:05:00.
    EXPECT_EQ(Record(), "[1,3,2,2,1,3,5,5,0,13,5,0,2,1,]");
}

} // namespace
