// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "i18n/DateOrder.h"
#include "platform/LocalTime.h"
#include "platform/forms/Form.h"
#include "widgets/AnalogClock.h"

#include <QBrush>
#include <QDate>
#include <QDialog>
#include <QTimer>

#include <optional>
#include <string>

class QCalendarWidget;
class QDateTimeEdit;
class QLineEdit;
class SettingsModel;

// `time` in local time as a space and its two-digit month, two-digit day and year in `order`,
// joined by " - ": 4 July 2014 gives " 07 - 04 - 2014" month first, " 04 - 07 - 2014" day first,
// " 2014 - 07 - 04" year first. Empty when it can't be broken down.
std::string FormatDateText(platform::TimeValue time, DateOrder order = DateOrder::MonthDayYear);

// A day picked in the calendar as a time value at 00:00:00 local time: a day before 1900 gives
// 0; nothing for a day no time value can hold (from 1900 up to 1 January 1970, or one the C
// library can't convert).
std::optional<platform::TimeValue> CalendarDayTime(QDate day);

// The local date and time a time picker holds as a time value; a year before 1900 gives 0,
// nothing for a moment the C library can't convert.
std::optional<platform::TimeValue> PickerTimeValue(const platform::LocalTimeFields& fields);

// The date and time dialog (DateTimeSet): the camera clock of record (1,3) in an edit box, a
// month calendar, a time picker and a running analog clock. "Back" closes without writing,
// "Sync with PC" writes the PC's clock at once, "Ok" writes the chosen date and time, arms the
// main window's disconnect warning and closes. What no time value can hold (the camera clock, a
// day the user picks) is reported as "Encountered an improper argument." and changes nothing.
class DateTimeDialog : public QDialog {
public:
    // A pop-up centred on `owner`, else on the main window.
    explicit DateTimeDialog(SettingsModel& model, QWidget* owner = nullptr);

    // `time` gives hour, minute and second, `date` day, month and year when the clock is written.
    platform::TimeValue Time() const { return time; }
    platform::TimeValue Date() const { return date; }
    const AnalogClock& ClockView() const { return clockView; }

    // Ends the dialog; its clock stops.
    void done(int result) override;

protected:
    // Each second: the picker and the clock view show one second more; `time` stays as the user
    // set it. While the user is half-way through typing a part of the time, nothing moves.
    void TickClock();
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The PC's clock that Sync With PC takes; tests stand in a clock of their own.
    virtual platform::TimeValue PcClock() const { return platform::CurrentTime(); }

private:
    // Everything that needs the camera clock.
    void SetUp();
    void OnDateSelected();
    void OnPickerChanged();
    void SyncWithPc();
    void OnOkClicked();
    // Writes the chosen clock unless the camera can't hold it: then says why, in the words of
    // every other writer of the clock, and writes nothing. True when written.
    bool WriteChosenClock();
    // What the picker holds as a time value: 0 when it holds nothing.
    std::optional<platform::TimeValue> PickerValue() const;
    // The calendar selects the local day of `value`; the picker is set to `value`.
    void SelectDay(platform::TimeValue value);
    void SetPicker(platform::TimeValue value);
    void ShowDateText(platform::TimeValue value);

    SettingsModel& model;
    AnalogClock clockView;
    platform::Form form;
    QCalendarWidget* calendar;
    QDateTimeEdit* picker;
    QLineEdit* dateBox;
    QTimer clockTimer;
    QBrush background;
    platform::TimeValue time = 0;
    platform::TimeValue date = 0;
};
