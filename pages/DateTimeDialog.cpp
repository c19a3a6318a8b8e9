// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/DateTimeDialog.h"

#include "platform/ui/DateControls.h"
#include "platform/ui/LanguageLocale.h"

#include "pages/MainWindowLink.h"
#include "pages/OptionButtons.h"
#include "pages/SettingsModel.h"
#include "resources/Artwork.h"
#include "resources/dialogs/DateTimeSet.h"
#include "widgets/AccessibleControls.h"
#include "widgets/ControlDescriptions.h"
#include "widgets/PageSkin.h"

#include <cstdio>

#include <QLineEdit>

namespace {

constexpr int clockTimer = 1;
constexpr int clockTickMs = 1000;

// The clock view's place in client pixels: (300,74) to (470,250).
const QRect clockViewPlace(QPoint(300, 74), QPoint(469, 249));

const QColor calendarShade(0xF1, 0xF1, 0xF1);
const QColor white(0xFF, 0xFF, 0xFF);

QDate LocalDay(platform::TimeValue value) {
    const auto local = platform::breakDownLocalTime(value);
    return local ? QDate(local->year, local->month, local->day) : QDate();
}

} // namespace

std::string FormatDateText(platform::TimeValue time, DateOrder order) {
    const auto local = platform::breakDownLocalTime(time);
    if (!local)
        return {};
    char text[64];
    if (order == DateOrder::DayMonthYear)
        std::snprintf(text, sizeof text, " %02d - %02d - %d", local->day, local->month,
                      local->year);
    else if (order == DateOrder::YearMonthDay)
        std::snprintf(text, sizeof text, " %d - %02d - %02d", local->year, local->month,
                      local->day);
    else
        std::snprintf(text, sizeof text, " %02d - %02d - %d", local->month, local->day,
                      local->year);
    return text;
}

platform::TimeValue CalendarDayTime(QDate day) {
    if (day.year() < 1900)
        return 0;
    if (day < QDate(1970, 1, 1))
        throw platform::TimeConversionError("the day can't be held as a time value");
    return platform::makeLocalTime({day.year(), day.month(), day.day(), 0, 0, 0});
}

platform::TimeValue PickerTimeValue(const platform::LocalTimeFields& fields) {
    if (fields.year < 1900)
        return 0;
    return platform::makeLocalTime(fields);
}

DateTimeDialog::DateTimeDialog(SettingsModel& settings)
    : Dialog(dialogs::DateTimeSet::Number), model(settings), labelFont(LabelFont()) {
    MapNotification(platform::WM_NOTIFY, dialogs::DateTimeSet::Calendar, platform::MCN_SELCHANGE,
                    [this] { OnDateSelected(); });
    MapNotification(platform::WM_NOTIFY, dialogs::DateTimeSet::TimePicker,
                    platform::DTN_DATETIMECHANGE, [this] { OnPickerChanged(); });
    MapCommand(dialogs::DateTimeSet::SyncWithPc, [this] { SyncWithPc(); });
    MapCommand(dialogs::DateTimeSet::Ok, [this] { OnOkClicked(); });
    MapCommand(dialogs::DateTimeSet::Back, [this] { OnCancel(); });
}

void DateTimeDialog::DoDataExchange() {
    BindControl(dialogs::DateTimeSet::SyncWithPc, syncButton);
    BindControl(dialogs::DateTimeSet::Ok, okButton);
    BindControl(dialogs::DateTimeSet::Back, backButton);
}

QWidget* DateTimeDialog::Calendar() const {
    return GetDlgItem(dialogs::DateTimeSet::Calendar);
}

QWidget* DateTimeDialog::Picker() const {
    return GetDlgItem(dialogs::DateTimeSet::TimePicker);
}

bool DateTimeDialog::OnInitDialog() {
    // A clock no time value can hold ends the set-up here; the framework reports it.
    date = time = model.Clock();
    SelectDay(date);
    SetPicker(time);
    clockView.SetTime(time);

    background = PatternBrush(Bitmaps::PageTile);
    platform::SetCalendarColor(Calendar(), platform::MCSC_BACKGROUND, calendarShade);
    platform::SetCalendarColor(Calendar(), platform::MCSC_MONTHBK, calendarShade);
    platform::SetCalendarLocale(Calendar(), platform::localeForLanguage(platform::languageInUse()));
    // The box only shows the chosen day; nothing reads it, so it takes no typing.
    if (auto* dateBox = dynamic_cast<QLineEdit*>(GetDlgItem(dialogs::DateTimeSet::DateText)))
        dateBox->setReadOnly(true);
    ShowDateText(date);

    for (SkinnedButton* button : {&syncButton, &okButton, &backButton})
        SkinPushButton(*button);

    AddControl(&clockView, dialogs::DateTimeSet::ClockView);
    clockView.setGeometry(clockViewPlace);
    clockView.show();
    LinkRowHeadings(TheForm());
    SetTimer(clockTimer, clockTickMs);

    ShowTemplateTexts(TheForm());

    // The label treatment, once: text straight over the dialog's background.
    ApplySimpleLabelStyle(TheForm(), ControlsWithRole(TheForm(), platform::ControlRole::Heading));
    clockView.MakeSimple();
    return true;
}

void DateTimeDialog::SelectDay(platform::TimeValue value) {
    platform::SetCalendarSelection(Calendar(), LocalDay(value));
}

void DateTimeDialog::SetPicker(platform::TimeValue value) {
    if (const auto local = platform::breakDownLocalTime(value))
        platform::SetPickerDateTime(Picker(), *local);
}

void DateTimeDialog::ShowDateText(platform::TimeValue value) {
    SetDlgItemText(dialogs::DateTimeSet::DateText,
                   FormatDateText(value, DateOrderOfLanguage(platform::languageInUse())));
}

void DateTimeDialog::OnDateSelected() {
    const platform::TimeValue previous = date;
    const auto previousLocal = platform::breakDownLocalTime(previous);
    if (previousLocal && previousLocal->year > 1971) {
        date = CalendarDayTime(platform::CalendarSelection(Calendar()));
    } else {
        // From a clock in 1971 or before, a day in 1970 is not taken.
        date = CalendarDayTime(platform::CalendarSelection(Calendar()));
        const auto chosen = platform::breakDownLocalTime(date);
        if (chosen && chosen->year == 1970) {
            date = previous;
            SelectDay(previous);
        }
    }
    ShowDateText(date);
}

void DateTimeDialog::OnPickerChanged() {
    const auto shown = platform::PickerDateTime(Picker());
    time = shown ? PickerTimeValue(*shown) : 0;
    clockView.SetTime(time);
}

void DateTimeDialog::OnTimer(int) {
    // What the program sets in the picker is not reported, so `time` keeps the user's choice.
    const auto shown = platform::PickerDateTime(Picker());
    const platform::TimeValue next = (shown ? PickerTimeValue(*shown) : 0) + 1;
    SetPicker(next);
    clockView.SetTime(next);
}

void DateTimeDialog::SyncWithPc() {
    const platform::TimeValue now = platform::currentTime();
    SetPicker(now);
    platform::SetCalendarToday(Calendar(), LocalDay(now));
    SelectDay(now);
    time = date = now;
    ShowDateText(now);
    clockView.SetTime(now);
    model.WriteClock(time, date);
    if (theMainWindow)
        theMainWindow->NoteClockChanged();
}

void DateTimeDialog::OnOkClicked() {
    model.WriteClock(time, date);
    if (theMainWindow)
        theMainWindow->NoteClockChanged();
    OnCancel();
}

platform::ControlColors DateTimeDialog::OnCtlColor(QWidget* control) {
    platform::ControlColors colors = Dialog::OnCtlColor(control);
    if (control == this) {
        if (background.style() != Qt::NoBrush)
            colors.brush = background;
        return colors;
    }
    if (platform::ControlId(control) == dialogs::DateTimeSet::Calendar) {
        colors.textColor = white;
        return colors;
    }
    // Asked while the form is still being made, before it is the window's form.
    const platform::Form* form = platform::Form::Of(this);
    if (form && RoleOf(*form, control) == platform::ControlRole::Heading)
        return WhiteLabelColors(colors.brush, labelFont);
    return colors;
}
