// SPDX-License-Identifier: GPL-3.0-or-later
// The month calendar's days as a screen reader hears them: each cell named by its whole date in
// the calendar's language, in the place the calendar draws that day, the weekday names heading
// the columns.

#include "widgets/DateControls.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QCalendarWidget>
#include <QLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Drives real calendar widgets and compares what they expose with what they draw. The first test
// goes through a table of months, sets language and date on a fresh calendar, and checks its
// accessible cells one by one against the view's model, which serves as the reference; `why` names
// the case when a check fails. The second keeps one calendar, switches its language and compares
// where the month and year buttons sit. The inner Qt widgets are reached by their object names.
struct Month {
    const char* locale;
    QDate chosen;
    const char* why;
};

const Month months[] = {
    {"en_US", QDate(2014, 7, 4), "starts mid-week"},
    {"en_US", QDate(2024, 9, 10), "starts on the week's first day, a Sunday"},
    {"de_DE", QDate(2024, 7, 15), "starts on the week's first day, a Monday"},
    {"ja_JP", QDate(2024, 5, 17), "year first"},
    {"en_US", QDate(2024, 12, 31), "ends the year"},
};

TEST(AccessibleCalendar, NamesEachDayByItsWholeDateWhereTheCalendarDrawsIt) {
    for (const Month& m : months) {
        const QLocale locale(QString::fromLatin1(m.locale));
        std::unique_ptr<QWidget> calendar(CreateMonthCalendar(nullptr));
        SetCalendarLocale(calendar.get(), locale);
        ASSERT_TRUE(SetCalendarSelection(calendar.get(), m.chosen)) << m.why;
        auto* view = calendar->findChild<QAbstractItemView*>("qt_calendar_calendarview");
        ASSERT_NE(view, nullptr);
        // Qt keeps and owns this interface, so the test must not delete it.
        QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(view);
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->role(), QAccessible::Table) << m.why;
        const int columns = view->model()->columnCount();
        ASSERT_EQ(columns, 7);
        // The children run row by row with the heading row included: index 17 is row 2, column 3.
        ASSERT_EQ(grid->childCount(), view->model()->rowCount() * columns) << m.why;

        std::vector<QString> chosen;
        for (int index = 0; index < grid->childCount(); ++index) {
            QAccessibleInterface* cell = grid->child(index);
            ASSERT_NE(cell, nullptr) << index;
            EXPECT_EQ(grid->indexOfChild(cell), index);
            EXPECT_EQ(cell->parent(), grid);
            const int row = index / columns;
            const QString shown =
                view->model()->index(row, index % columns).data(Qt::DisplayRole).toString();
            if (row == 0) {
                EXPECT_EQ(cell->role(), QAccessible::ColumnHeader) << m.why;
                // Qt numbers the days from 1 for Monday to 7 for Sunday. With Sunday first, index
                // 0 gives (7 - 1 + 0) % 7 + 1 = 7, and index 1 wraps round to 1, Monday.
                const auto day =
                    static_cast<Qt::DayOfWeek>((locale.firstDayOfWeek() - 1 + index) % 7 + 1);
                EXPECT_EQ(cell->text(QAccessible::Name), locale.dayName(day, QLocale::LongFormat))
                    << m.why << " column " << index;
                continue;
            }
            EXPECT_EQ(cell->role(), QAccessible::Cell);
            const QString name = cell->text(QAccessible::Name);
            // Reading the name back with the same long format works only if it is a whole date in
            // that language; a bare day number would give an invalid date and stop the test.
            const QDate date = locale.toDate(name, QLocale::LongFormat);
            ASSERT_TRUE(date.isValid()) << m.why << ": " << name.toStdString();
            // The day the calendar draws in that cell is the day of the date heard.
            EXPECT_EQ(QString::number(date.day()), shown)
                << m.why << ": " << name.toStdString() << " over " << shown.toStdString();
            if (cell->state().selected)
                chosen.push_back(name);
        }
        // Comparing the whole list demands exactly one selected cell. As names are full dates, a
        // day of a neighbouring month with the same number can't pass for the chosen one.
        EXPECT_EQ(chosen, std::vector<QString>{locale.toString(m.chosen, QLocale::LongFormat)})
            << m.why;
    }
}

} // namespace

// The title reads as the language writes a date: the month first in English and German, the
// year first in Japanese, Korean and Chinese.
TEST(CalendarTitle, PutsTheYearFirstWhereTheLanguageDoes) {
    // English comes again at the end, after the languages that put the year first, so the same
    // calendar must also switch back.
    const struct {
        const char* locale;
        bool yearFirst;
    } cases[] = {{"en_US", false}, {"de_DE", false}, {"ja_JP", true}, {"ko_KR", true},
                 {"zh_CN", true},  {"zh_TW", true},  {"en_US", false}};
    std::unique_ptr<QWidget> calendar(CreateMonthCalendar(nullptr));
    calendar->resize(280, 180);
    calendar->show();
    for (const auto& c : cases) {
        SetCalendarLocale(calendar.get(), QLocale(QString::fromLatin1(c.locale)));
        // Positions are read at once, with no event loop run in between, so the pending layouts
        // are carried out here. The navigation bar has a layout of its own, which needs the same.
        calendar->layout()->activate();
        if (QWidget* bar = calendar->findChild<QWidget*>("qt_calendar_navigationbar"))
            bar->layout()->activate();
        const QWidget* month = calendar->findChild<QWidget*>("qt_calendar_monthbutton");
        const QWidget* year = calendar->findChild<QWidget*>("qt_calendar_yearbutton");
        ASSERT_TRUE(month && year);
        // `x()` counts from the parent's left edge, so the two values compare only because both
        // buttons sit in the same bar.
        EXPECT_EQ(year->x() < month->x(), c.yearFirst) << c.locale;
    }
}
