// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/LocalTime.h"

#include <QColor>
#include <QDate>
#include <QLocale>
#include <QString>
#include <QWidget>

#include <optional>

// Makes the two date controls of dialog templates.
QWidget* CreateMonthCalendar(QWidget* parent);
QWidget* CreateTimePicker(QWidget* parent);

// The parts of the month calendar that take a colour of their own.
enum class CalendarPart {
    Background,
    MonthBackground,
    Text,
    TitleBackground,
    TitleText,
    TrailingText
};

// The month calendar (ControlKind::MonthCalendar, single selection, 1752-09-14 to 9999-12-31)
// and the time picker (ControlKind::TimePicker). What the program sets through these functions
// is not reported; a user's change is, by the calendar's selectionChanged and the picker's
// dateTimeChanged signals.
QDate CalendarSelection(const QWidget* calendar);
// False, and nothing changed, for a day outside the calendar's range.
bool SetCalendarSelection(QWidget* calendar, QDate day);
// The day the calendar marks as today (the PC's date when it was made).
QDate CalendarToday(const QWidget* calendar);
void SetCalendarToday(QWidget* calendar, QDate day);
void SetCalendarColor(QWidget* calendar, CalendarPart part, const QColor& color);
QColor CalendarColor(const QWidget* calendar, CalendarPart part);
// Month and day names and the first day of the week from `locale`; the selection stays.
void SetCalendarLocale(QWidget* calendar, const QLocale& locale);

// What screen readers call the parts of the calendar's title; the month and year buttons
// describe the month shown.
struct CalendarPartNames {
    QString previousMonth;
    QString nextMonth;
    QString month;
    QString year;
};
void NameCalendarParts(QWidget* calendar, const CalendarPartNames& names);

// The picker holds a local date and time and shows the time only; nothing when it holds none
// (or is no picker).
std::optional<platform::LocalTimeFields> PickerDateTime(const QWidget* picker);
// False, and nothing changed, for fields that make no date and time.
bool SetPickerDateTime(QWidget* picker, const platform::LocalTimeFields& value);
