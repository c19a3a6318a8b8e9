// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "config/ClockRecord.h"
#include "i18n/DateOrder.h"
#include "pages/AnalogClock.h"
#include "platform/LocalTime.h"
#include "platform/ui/Dialog.h"
#include "widgets/SkinnedButton.h"

#include <QBrush>
#include <QDate>
#include <QFont>

#include <string>

class SettingsModel;

// `time` in local time as a space and its two-digit month, two-digit day and year in `order`,
// joined by " - ": 4 July 2014 gives " 07 - 04 - 2014" month first, " 04 - 07 - 2014" day first,
// " 2014 - 07 - 04" year first. Empty when it can't be broken down.
std::string FormatDateText(platform::TimeValue time, DateOrder order = DateOrder::MonthDayYear);

// A day picked in the calendar as a time value at 00:00:00 local time: a day before 1900 gives
// 0; a day from 1900 up to 1 January 1970 can't be held and raises
// platform::TimeConversionError (the framework reports an invalid argument).
platform::TimeValue CalendarDayTime(QDate day);

// The local date and time a time picker holds as a time value; a year before 1900 gives 0.
platform::TimeValue PickerTimeValue(const platform::LocalTimeFields& fields);

// The date and time dialog (DateTimeSet): the camera clock of record (1,3) in an edit box, a
// month calendar, a time picker and a running analog clock. "Back" closes without writing,
// "Sync with PC" writes the PC's clock at once, "Ok" writes the chosen date and time, arms the
// main window's disconnect warning and closes.
class DateTimeDialog : public platform::Dialog {
public:
    explicit DateTimeDialog(SettingsModel& model);

    // `time` gives hour, minute and second, `date` day, month and year when the clock is written.
    platform::TimeValue Time() const { return time; }
    platform::TimeValue Date() const { return date; }
    const AnalogClock& ClockView() const { return clockView; }

protected:
    void DoDataExchange() override;
    bool OnInitDialog() override;
    // Any timer: the picker shows one second more; `time` stays as the user set it.
    void OnTimer(int timerId) override;
    platform::ControlColors OnCtlColor(QWidget* control) override;

private:
    void OnDateSelected();
    void OnPickerChanged();
    void SyncWithPc();
    void OnOkClicked();
    // The calendar selects the local day of `value`; the picker is set to `value`.
    void SelectDay(platform::TimeValue value);
    void SetPicker(platform::TimeValue value);
    void ShowDateText(platform::TimeValue value);
    QWidget* Calendar() const;
    QWidget* Picker() const;

    SettingsModel& model;
    platform::TimeValue time = 0;
    platform::TimeValue date = 0;
    SkinnedButton syncButton;
    SkinnedButton okButton;
    SkinnedButton backButton;
    AnalogClock clockView;
    QBrush background;
    QFont labelFont;
};
