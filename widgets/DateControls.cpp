// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/DateControls.h"

#include "platform/desktop/SkinPalette.h"

#include <QBoxLayout>
#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QPainter>
#include <QSignalBlocker>
#include <QTextCharFormat>
#include <QTimeEdit>

#include <algorithm>
#include <tuple>

namespace {

QDate LocalDateOf(platform::TimeValue time) {
    const auto fields = platform::BreakDownLocalTime(time);
    return fields ? QDate(fields->year, fields->month, fields->day) : QDate();
}

// The month calendar: one month with its weekday names, the selected day highlighted and today
// framed, as the common control draws it; the colours of its parts are set by MCSC part.
class MonthCalendar : public QCalendarWidget {
public:
    explicit MonthCalendar(QWidget* parent) : QCalendarWidget(parent) {
        setSelectionMode(QCalendarWidget::SingleSelection);
        setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
        setGridVisible(false);
        // Weekends look like the other days, as in the common control.
        for (const auto day : {Qt::Saturday, Qt::Sunday})
            setWeekdayTextFormat(day, weekdayTextFormat(Qt::Monday));
        // The range of the common control: the Gregorian calendar as Britain adopted it.
        setDateRange(QDate(1752, 9, 14), QDate(9999, 12, 31));
        today = LocalDateOf(platform::CurrentTime());
        connect(this, &QCalendarWidget::currentPageChanged, this, [this] { DescribeShownMonth(); });
        // The skin's own colours from the start: the desktop's palette never shows through.
        const QPalette skin = platform::SkinPalette();
        colors = {{CalendarPart::Background, skin.color(QPalette::Window)},
                  {CalendarPart::MonthBackground, skin.color(QPalette::Base)},
                  {CalendarPart::Text, skin.color(QPalette::Text)},
                  {CalendarPart::TitleBackground, skin.color(QPalette::Highlight)},
                  {CalendarPart::TitleText, skin.color(QPalette::HighlightedText)},
                  {CalendarPart::TrailingText, skin.color(QPalette::Disabled, QPalette::Text)}};
        ApplyColors();
    }

    // The title's buttons take the focus as the days do, and the month and year buttons are read
    // as what they are for with the month shown ("Month: July"), that being their description too.
    void NameParts(const CalendarPartNames& names) {
        partNames = names;
        const std::pair<const char*, QString> parts[] = {
            {"qt_calendar_prevmonth", names.previousMonth},
            {"qt_calendar_nextmonth", names.nextMonth},
            {"qt_calendar_yearedit", names.year},
            {"qt_calendar_calendarview", accessibleName()},
        };
        for (const auto& [part, name] : parts)
            if (auto* widget = findChild<QWidget*>(QString::fromLatin1(part)))
                widget->setAccessibleName(name);
        for (const char* part : {"qt_calendar_prevmonth", "qt_calendar_nextmonth",
                                 "qt_calendar_monthbutton", "qt_calendar_yearbutton"})
            if (auto* widget = findChild<QWidget*>(QString::fromLatin1(part)))
                widget->setFocusPolicy(Qt::TabFocus);
        DescribeShownMonth();
    }

    void DescribeShownMonth() {
        const QDate shown(yearShown(), monthShown(), 1);
        const std::tuple<const char*, QString, QString> parts[] = {
            {"qt_calendar_monthbutton", partNames.month,
             locale().standaloneMonthName(shown.month())},
            {"qt_calendar_yearbutton", partNames.year, locale().toString(shown, u"yyyy")},
        };
        for (const auto& [part, name, value] : parts)
            if (auto* widget = findChild<QWidget*>(QString::fromLatin1(part))) {
                widget->setAccessibleName(name.isEmpty() ? value
                                                         : name + QStringLiteral(": ") + value);
                widget->setAccessibleDescription(value);
            }
    }

    // The title reads as the language writes a date: the year before the month where the
    // language's long date starts with the year (Japanese, Korean, Chinese). The two buttons
    // change places, the room between them staying.
    void OrderTitle() {
        auto* title = findChild<QWidget*>(QStringLiteral("qt_calendar_navigationbar"));
        auto* row = title ? qobject_cast<QBoxLayout*>(title->layout()) : nullptr;
        auto* month = findChild<QWidget*>(QStringLiteral("qt_calendar_monthbutton"));
        auto* year = findChild<QWidget*>(QStringLiteral("qt_calendar_yearbutton"));
        if (!row || !month || !year || row->indexOf(month) < 0 || row->indexOf(year) < 0)
            return;
        const bool yearFirst = locale().dateFormat(QLocale::LongFormat).startsWith(u'y');
        const int monthAt = row->indexOf(month);
        const int yearAt = row->indexOf(year);
        if (yearFirst == (yearAt < monthAt))
            return;
        QWidget* first = monthAt < yearAt ? month : year;
        QWidget* second = first == month ? year : month;
        const int firstAt = std::min(monthAt, yearAt);
        const int secondAt = std::max(monthAt, yearAt);
        row->removeWidget(second);
        row->removeWidget(first);
        row->insertWidget(firstAt, second);
        row->insertWidget(secondAt, first);
    }

    QDate Today() const { return today; }
    void SetToday(QDate day) {
        today = day;
        updateCells();
    }

    QColor Color(CalendarPart part) const {
        const auto found = colors.find(part);
        return found == colors.end() ? QColor() : found->second;
    }

    void SetColor(CalendarPart part, const QColor& color) {
        if (!colors.contains(part))
            return;
        colors[part] = color;
        ApplyColors();
    }

protected:
    void paintCell(QPainter* painter, const QRect& rect, QDate date) const override {
        QCalendarWidget::paintCell(painter, rect, date);
        if (date != today)
            return;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(QColor(0xC8, 0x32, 0x1E), 1.5));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(QRectF(rect).adjusted(1.5, 1.5, -1.5, -1.5), 3, 3);
        painter->restore();
    }

private:
    // Every part's colour over the skin's palette, the weekday names and the days alike.
    void ApplyColors() {
        QPalette shades = platform::SkinPalette();
        shades.setColor(QPalette::Window, colors[CalendarPart::Background]);
        shades.setColor(QPalette::Base, colors[CalendarPart::MonthBackground]);
        shades.setColor(QPalette::AlternateBase, colors[CalendarPart::MonthBackground]);
        for (const auto group : {QPalette::Active, QPalette::Inactive})
            for (const auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
                shades.setColor(group, role, colors[CalendarPart::Text]);
        shades.setColor(QPalette::Disabled, QPalette::Text, colors[CalendarPart::TrailingText]);
        setPalette(shades);
        if (auto* title = findChild<QWidget*>(QStringLiteral("qt_calendar_navigationbar"))) {
            QPalette titleShades = shades;
            titleShades.setColor(QPalette::Highlight, colors[CalendarPart::TitleBackground]);
            titleShades.setColor(QPalette::HighlightedText, colors[CalendarPart::TitleText]);
            title->setPalette(titleShades);
        }
    }

    QDate today;
    std::map<CalendarPart, QColor> colors;
    CalendarPartNames partNames;
};

// The time picker: a time with spin buttons, over a date it keeps but does not show. It holds
// plain local fields; the C library alone decides what they mean as a moment.
QTimeEdit* MakeTimePicker(QWidget* parent) {
    auto* picker = new QTimeEdit(parent);
    picker->setPalette(platform::SkinPalette());
    picker->setTimeSpec(Qt::UTC);
    picker->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    picker->setWrapping(true);
    picker->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    return picker;
}

} // namespace

QWidget* CreateMonthCalendar(QWidget* parent) {
    return new MonthCalendar(parent);
}

QWidget* CreateTimePicker(QWidget* parent) {
    return MakeTimePicker(parent);
}

QDate CalendarSelection(const QWidget* calendar) {
    auto* month = dynamic_cast<const QCalendarWidget*>(calendar);
    return month ? month->selectedDate() : QDate();
}

bool SetCalendarSelection(QWidget* calendar, QDate day) {
    auto* month = dynamic_cast<QCalendarWidget*>(calendar);
    if (!month || !day.isValid() || day < month->minimumDate() || day > month->maximumDate())
        return false;
    const QSignalBlocker unreported(month);
    month->setSelectedDate(day);
    return true;
}

QDate CalendarToday(const QWidget* calendar) {
    auto* month = dynamic_cast<const MonthCalendar*>(calendar);
    return month ? month->Today() : QDate();
}

void SetCalendarToday(QWidget* calendar, QDate day) {
    if (auto* month = dynamic_cast<MonthCalendar*>(calendar); month && day.isValid())
        month->SetToday(day);
}

void SetCalendarColor(QWidget* calendar, CalendarPart part, const QColor& color) {
    if (auto* month = dynamic_cast<MonthCalendar*>(calendar))
        month->SetColor(part, color);
}

QColor CalendarColor(const QWidget* calendar, CalendarPart part) {
    auto* month = dynamic_cast<const MonthCalendar*>(calendar);
    return month ? month->Color(part) : QColor();
}

void SetCalendarLocale(QWidget* calendar, const QLocale& locale) {
    auto* month = dynamic_cast<MonthCalendar*>(calendar);
    if (!month)
        return;
    const QDate selected = month->selectedDate();
    month->setCalendar(QCalendar(QCalendar::System::Gregorian));
    month->setLocale(locale);
    month->setFirstDayOfWeek(locale.firstDayOfWeek());
    month->OrderTitle();
    // A new first column leaves the keyboard cursor on the cell the day had before, so the
    // arrows would start from another day: the day is selected again to put it back under it.
    const QSignalBlocker unreported(month);
    month->setSelectedDate(selected == month->maximumDate() ? selected.addDays(-1)
                                                            : selected.addDays(1));
    month->setSelectedDate(selected);
    month->DescribeShownMonth();
}

void NameCalendarParts(QWidget* calendar, const CalendarPartNames& names) {
    if (auto* month = dynamic_cast<MonthCalendar*>(calendar))
        month->NameParts(names);
}

std::optional<platform::LocalTimeFields> PickerDateTime(const QWidget* picker) {
    auto* edit = dynamic_cast<const QDateTimeEdit*>(picker);
    if (!edit)
        return std::nullopt;
    const QDateTime value = edit->dateTime();
    if (!value.isValid())
        return std::nullopt;
    const QDate day = value.date();
    const QTime time = value.time();
    return platform::LocalTimeFields{day.year(),  day.month(),   day.day(),
                                     time.hour(), time.minute(), time.second()};
}

bool SetPickerDateTime(QWidget* picker, const platform::LocalTimeFields& value) {
    auto* edit = dynamic_cast<QDateTimeEdit*>(picker);
    const QDateTime moment(QDate(value.year, value.month, value.day),
                           QTime(value.hour, value.minute, value.second), Qt::UTC);
    if (!edit || !moment.isValid())
        return false;
    const QSignalBlocker unreported(edit);
    edit->setDateTime(moment);
    return true;
}
