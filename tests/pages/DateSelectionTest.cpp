// SPDX-License-Identifier: GPL-3.0-or-later
// The dates of DateTimeDialog: FormatDateText, the conversions of what the calendar and the picker
// hold, and the rules for a day picked in the calendar.

#include "pages/DateTimeDialog.h"
#include "platform/LocalTime.h"
#include "resources/dialogs/DateTimeSetTable.h"
#include "tests/pages/DateTimeDialogFixture.h"
#include "widgets/DateControls.h"

#include <QDate>

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <ostream>

namespace {

using namespace pagestest;

// FormatDateText and the conversions of what the calendar and the picker hold.

TEST(FormatDateText, GivesMonthDayAndYearAfterASpace) {
    EXPECT_EQ(FormatDateText(Local(2014, 7, 4, 13, 5, 0)), " 07 - 04 - 2014");
    EXPECT_EQ(FormatDateText(Local(2015, 12, 31, 23, 59, 59)), " 12 - 31 - 2015");
}

TEST(FormatDateText, UsesTheLocalDate) {
    // Midnight UTC of New Year is already 01:00 in Berlin; 23:30 UTC the next day in Berlin.
    EXPECT_EQ(FormatDateText(0), " 01 - 01 - 1970");
    EXPECT_EQ(FormatDateText(1404516600), " 07 - 05 - 2014"); // 2014-07-04 23:30 UTC
}

TEST(FormatDateText, IsEmptyForATimeThatCannotBeBrokenDown) {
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

TEST(CalendarDayTime, DayFrom1900UpTo1970CannotBeHeld) {
    for (const QDate day : {QDate(1900, 1, 1), QDate(1950, 6, 1), QDate(1969, 12, 31)})
        EXPECT_EQ(CalendarDayTime(day), std::nullopt) << day.toString(Qt::ISODate).toStdString();
}

TEST(PickerTimeValue, IsTheLocalMomentAndZeroBefore1900) {
    EXPECT_EQ(PickerTimeValue({2014, 7, 4, 13, 5, 0}), Local(2014, 7, 4, 13, 5, 0));
    EXPECT_EQ(PickerTimeValue({1899, 12, 31, 23, 59, 59}), 0);
}

// The date selection rules: from a clock after 1971 any day that can be held is taken; from
// 1971 or before, a day that lands in 1970 is refused and the calendar goes back.

struct SelectionCase {
    const char* name;
    std::string clock;
    QDate picked;
    LocalTimeFields date; // as a local time value
    std::string text;
    QDate selected;
    bool reported = false;
};

std::ostream& operator<<(std::ostream& out, const SelectionCase& c) {
    return out << c.name;
}

class DateSelection : public DateTimeDialogTest,
                      public testing::WithParamInterface<SelectionCase> {};

TEST_P(DateSelection, FollowsTheRules) {
    const SelectionCase& c = GetParam();
    Open(c.clock);
    const TimeValue time = dialog->Time();

    Pick(c.picked);

    EXPECT_EQ(dialog->Date(), platform::MakeLocalTime(c.date));
    EXPECT_EQ(DateText(), c.text);
    EXPECT_EQ(CalendarSelection(Calendar()), c.selected);
    EXPECT_EQ(dialog->Time(), time);
    EXPECT_EQ(boxes.ShownBoxes().size(), c.reported ? 1u : 0u);
    if (c.reported && !boxes.ShownBoxes().empty()) {
        EXPECT_EQ(boxes.ShownBoxes()[0].text, improperArgument);
    }
}

const std::string blank = "[1,3,2,2,1,3,0,0,0,0,0,0,2,1,]";
const std::string in1969 = "[1,3,2,2,1,3,4,7,-1,13,5,0,2,1,]";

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

TEST_F(DateTimeDialogTest, OnceInItA1970DateRefusesOther1970Days) {
    Open(july4);
    Pick(QDate(1970, 5, 5));

    Pick(QDate(1970, 6, 6));

    EXPECT_EQ(dialog->Date(), Local(1970, 5, 5));
    EXPECT_EQ(DateText(), " 05 - 05 - 1970");
    EXPECT_EQ(CalendarSelection(Calendar()), QDate(1970, 5, 5));

    Pick(QDate(1971, 6, 6));
    EXPECT_EQ(dialog->Date(), Local(1971, 6, 6));
}

TEST_F(DateTimeDialogTest, PickingA1970DayFrom2014WritesIt) {
    Open(july4);

    Pick(QDate(1970, 5, 5));
    Press("Ok");

    EXPECT_EQ(Record(), "[1,3,2,2,1,3,5,5,0,13,5,0,2,1,]");
}

} // namespace
