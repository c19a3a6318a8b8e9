// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/DateTimeDialog.h"

#include "config/ClockLimits.h"
#include "platform/MessageBox.h"
#include "platform/desktop/LanguageLocale.h"
#include "platform/desktop/SkinPalette.h"
#include "widgets/DateControls.h"
#include "widgets/StaticControl.h"

#include "pages/MainWindowLink.h"
#include "pages/OptionButtons.h"
#include "pages/PageLook.h"
#include "pages/SettingsModel.h"
#include "resources/Artwork.h"
#include "resources/dialogs/DateTimeSetTable.h"
#include "widgets/AccessibleControls.h"
#include "widgets/AccessibleTimeField.h"
#include "widgets/ControlDescriptions.h"
#include "widgets/PageSkin.h"
#include "widgets/SkinnedButton.h"

#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>

#include <chrono>
#include <cstdio>

namespace {

// Lets the user choose a clock setting with a calendar and a time picker, and turns their contents
// into time values. The calendar feeds `date` and the picker feeds `time`; the two stay apart
// until Ok or the sync button hands both to the model. The constructor connects the controls, and
// SetUp fills them and starts the timer only if the model has a clock. Each tick moves the picker
// and the analog clock on but leaves `time` alone. In the conversions, 0 is an accepted value,
// while an empty result makes the handlers report an error and keep what they had.
constexpr std::chrono::milliseconds clockTick{1000};

// The clock view's place in client pixels: (300,74) to (470,250).
const QRect clockViewPlace(QPoint(300, 74), QPoint(469, 249));

const QColor calendarShade(0xF1, 0xF1, 0xF1);

QDate LocalDay(platform::TimeValue value) {
    const auto local = platform::BreakDownLocalTime(value);
    return local ? QDate(local->year, local->month, local->day) : QDate();
}

void ReportImproperArgument() {
    platform::ShowMessageBox("Encountered an improper argument.", platform::applicationName);
}

} // namespace

std::string FormatDateText(platform::TimeValue time, DateOrder order) {
    const auto local = platform::BreakDownLocalTime(time);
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

std::optional<platform::TimeValue> CalendarDayTime(QDate day) {
    if (day.year() < 1900)
        return 0;
    if (day < QDate(1970, 1, 1))
        return std::nullopt;
    return platform::LocalTimeValue({day.year(), day.month(), day.day(), 0, 0, 0});
}

std::optional<platform::TimeValue> PickerTimeValue(const platform::LocalTimeFields& fields) {
    if (fields.year < 1900)
        return 0;
    return platform::LocalTimeValue(fields);
}

DateTimeDialog::DateTimeDialog(SettingsModel& settings, QWidget* owner)
    : model(settings), form(*this, dialogs::DateTimeSet::Template, SkinnedControls(*this)),
      calendar(form.ControlAs<QCalendarWidget>("Calendar")),
      picker(form.ControlAs<QDateTimeEdit>("TimePicker")),
      dateBox(form.ControlAs<QLineEdit>("DateText")), background(palette().window()) {
    form.Place(owner);
    connect(calendar, &QCalendarWidget::selectionChanged, this, &DateTimeDialog::OnDateSelected);
    // Enter on a day picks it; the calendar keeps the key, so the dialog stays open.
    connect(calendar, &QCalendarWidget::activated, this, &DateTimeDialog::OnDateSelected);
    connect(picker, &QDateTimeEdit::dateTimeChanged, this, &DateTimeDialog::OnPickerChanged);
    AnnounceTimeParts(*picker);
    connect(form.ControlAs<SkinnedButton>("SyncWithPc"), &QAbstractButton::clicked, this,
            &DateTimeDialog::SyncWithPc);
    connect(form.ControlAs<SkinnedButton>("Ok"), &QAbstractButton::clicked, this,
            &DateTimeDialog::OnOkClicked);
    connect(form.ControlAs<SkinnedButton>("Back"), &QAbstractButton::clicked, this,
            &QDialog::reject);
    connect(&clockTimer, &QTimer::timeout, this, &DateTimeDialog::TickClock);

    // The headings: heavy white text straight over the dialog's background.
    for (const int id : ControlsWithRole(form, platform::ControlRole::Heading))
        if (auto* heading = dynamic_cast<StaticControl*>(form.ControlNumbered(id)))
            heading->SetLook(WhiteLabelColors(palette().window(), LabelFont()));

    // A camera clock no time value can hold leaves the dialog as its table made it.
    if (model.HasClock())
        SetUp();
    else
        ReportImproperArgument();
    platform::OrderTabStops(*this);
}

void DateTimeDialog::SetUp() {
    date = time = model.Clock();
    SelectDay(date);
    SetPicker(time);
    clockView.SetTime(time);

    background = PatternBrush(Bitmaps::PageTile);
    SetCalendarColor(calendar, CalendarPart::Background, calendarShade);
    SetCalendarColor(calendar, CalendarPart::MonthBackground, calendarShade);
    SetCalendarLocale(calendar, platform::LocaleForLanguage(platform::LanguageInUse()));
    // Its digits too follow the language shown, not the desktop's locale.
    picker->setLocale(platform::LocaleForLanguage(platform::LanguageInUse()));
    // The box only shows the chosen day; nothing reads it, so it takes no typing. It keeps the
    // skin's light colours as the calendar under it does.
    dateBox->setReadOnly(true);
    dateBox->setPalette(platform::SkinPalette());
    ShowDateText(date);

    for (const char* name : {"SyncWithPc", "Ok", "Back"}) {
        auto* button = form.ControlAs<SkinnedButton>(name);
        SkinPushButton(*button);
        button->SetBackdrop(background);
    }

    form.Add(clockView, "ClockView", dialogs::DateTimeSet::ClockView);
    clockView.setGeometry(clockViewPlace);
    clockView.show();
    LinkRowHeadings(form);
    clockTimer.start(clockTick);

    ShowTemplateTexts(form);
    ApplySimpleLabelStyle(form, ControlsWithRole(form, platform::ControlRole::Heading));
    clockView.MakeSimple();
}

void DateTimeDialog::done(int result) {
    // QDialog's accept and reject both end in done, so Ok, Back and Escape all stop the timer
    // here.
    clockTimer.stop();
    QDialog::done(result);
}

void DateTimeDialog::paintEvent(QPaintEvent* event) {
    PaintBackground(*this, *event, background);
}

void DateTimeDialog::keyPressEvent(QKeyEvent* event) {
    // Enter presses the focused button, else Ok.
    if (!form.PressForEnter(*event, *this))
        QDialog::keyPressEvent(event);
}

void DateTimeDialog::SelectDay(platform::TimeValue value) {
    SetCalendarSelection(calendar, LocalDay(value));
}

void DateTimeDialog::SetPicker(platform::TimeValue value) {
    if (const auto local = platform::BreakDownLocalTime(value))
        SetPickerDateTime(picker, *local);
}

void DateTimeDialog::ShowDateText(platform::TimeValue value) {
    dateBox->setText(QString::fromStdString(
        FormatDateText(value, DateOrderOfLanguage(platform::LanguageInUse()))));
}

std::optional<platform::TimeValue> DateTimeDialog::PickerValue() const {
    const auto shown = PickerDateTime(picker);
    return shown ? PickerTimeValue(*shown) : 0;
}

void DateTimeDialog::OnDateSelected() {
    const auto picked = CalendarDayTime(calendar->selectedDate());
    if (!picked) {
        // The date and its text stay; the calendar keeps the day.
        ReportImproperArgument();
        return;
    }
    const auto previous = platform::BreakDownLocalTime(date);
    const auto chosen = platform::BreakDownLocalTime(*picked);
    // From a clock in 1971 or before, a day in 1970 is not taken.
    if ((!previous || previous->year <= 1971) && chosen && chosen->year == 1970)
        SelectDay(date);
    else
        date = *picked;
    ShowDateText(date);
}

void DateTimeDialog::OnPickerChanged() {
    const auto shown = PickerValue();
    // On failure `time` and the clock view keep their last good value.
    if (!shown) {
        ReportImproperArgument();
        return;
    }
    time = *shown;
    clockView.SetTime(time);
}

void DateTimeDialog::TickClock() {
    // A part the user is typing reads as no time yet: setting the picker now would put the
    // clock's hour back over the digits typed so far, so the clock waits until it reads again.
    if (!picker->hasAcceptableInput())
        return;
    // What the program sets in the picker is not reported, so `time` keeps the user's choice.
    const auto shown = PickerValue();
    if (!shown) {
        ReportImproperArgument();
        return;
    }
    SetPicker(*shown + 1);
    clockView.SetTime(*shown + 1);
}

void DateTimeDialog::SyncWithPc() {
    const platform::TimeValue now = PcClock();
    SetPicker(now);
    SetCalendarToday(calendar, LocalDay(now));
    SelectDay(now);
    time = date = now;
    ShowDateText(now);
    clockView.SetTime(now);
    WriteChosenClock();
}

void DateTimeDialog::OnOkClicked() {
    // A clock the camera can't hold keeps the dialog open for another choice.
    if (WriteChosenClock())
        accept();
}

bool DateTimeDialog::WriteChosenClock() {
    if (const auto refused = RefusedClockText(time, date)) {
        platform::ShowMessageBox(*refused, platform::applicationName);
        return false;
    }
    model.WriteClock(time, date);
    if (theMainWindow)
        theMainWindow->NoteClockChanged();
    return true;
}
