// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/AccessibleCalendar.h"

#include <QAccessibleWidget>
#include <QCalendarWidget>
#include <QPointer>
#include <QTableView>

#include <map>
#include <utility>

namespace {

constexpr int daysInWeek = 7;

QCalendarWidget* CalendarAround(const QWidget* view) {
    for (QWidget* up = view->parentWidget(); up; up = up->parentWidget())
        if (auto* calendar = qobject_cast<QCalendarWidget*>(up))
            return calendar;
    return nullptr;
}

// Where the grid stands: its calendar and the table view drawing it. The view's first row holds
// the weekday names, the next six the days; a cell shows only its day of the month.
struct Grid {
    QCalendarWidget* calendar = nullptr;
    QTableView* view = nullptr;

    QModelIndex Index(int row, int column) const { return view->model()->index(row, column); }

    // The date of a day cell by its place: the first of the month shown stands in the first
    // week row unless it falls on the week's first day, when a whole week of the month before
    // comes first.
    QDate DateAt(int row, int column) const {
        const QDate first(calendar->yearShown(), calendar->monthShown(), 1);
        const int firstColumn =
            (first.dayOfWeek() - calendar->firstDayOfWeek() + daysInWeek) % daysInWeek;
        const int lead = firstColumn == 0 ? daysInWeek : firstColumn;
        return first.addDays(daysInWeek * (row - 1) + column - lead);
    }

    Qt::DayOfWeek WeekdayOfColumn(int column) const {
        return static_cast<Qt::DayOfWeek>((calendar->firstDayOfWeek() - 1 + column) % daysInWeek +
                                          1);
    }
};

class GridCellAccessible : public QAccessibleInterface {
public:
    GridCellAccessible(QAccessibleInterface* table, QTableView* view, int row, int column)
        : table(table), view(view), row(row), column(column) {}

    bool isValid() const override { return view != nullptr; }
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return table; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QWindow* window() const override { return table->window(); }

    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || !view)
            return {};
        const Grid grid = TheGrid();
        const QLocale locale = grid.calendar->locale();
        if (row == 0)
            return locale.dayName(grid.WeekdayOfColumn(column), QLocale::LongFormat);
        return locale.toString(grid.DateAt(row, column), QLocale::LongFormat);
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        if (!view)
            return {};
        const QRect local = view->visualRect(TheGrid().Index(row, column));
        return QRect(view->viewport()->mapToGlobal(local.topLeft()), local.size());
    }

    QAccessible::Role role() const override {
        return row == 0 ? QAccessible::ColumnHeader : QAccessible::Cell;
    }

    QAccessible::State state() const override {
        QAccessible::State state;
        if (!view || row == 0)
            return state;
        const Grid grid = TheGrid();
        state.selectable = true;
        state.focusable = true;
        state.selected = grid.DateAt(row, column) == grid.calendar->selectedDate();
        const QModelIndex current = view->currentIndex();
        state.focused = view->hasFocus() && current.row() == row && current.column() == column;
        return state;
    }

private:
    Grid TheGrid() const { return {CalendarAround(view), view}; }

    QAccessibleInterface* table;
    QPointer<QTableView> view;
    int row;
    int column;
};

// The grid's children are its cells row by row, numbered as the view numbers them in the focus
// events it sends: its own events then reach these cells.
class CalendarGridAccessible : public QAccessibleWidget {
public:
    explicit CalendarGridAccessible(QTableView* view)
        : QAccessibleWidget(view, QAccessible::Table) {
        // Another month or language renames the cells and moves the chosen day: a reader that
        // keeps what it heard of a cell hears it anew.
        if (QAbstractItemModel* days = view->model()) {
            QObject::connect(days, &QAbstractItemModel::dataChanged, view, [this] { Renamed(); });
            QObject::connect(days, &QAbstractItemModel::layoutChanged, view, [this] { Renamed(); });
        }
        if (QCalendarWidget* calendar = CalendarAround(view))
            QObject::connect(calendar, &QCalendarWidget::selectionChanged, view,
                             [this] { Renamed(); });
    }
    ~CalendarGridAccessible() override {
        for (const auto& [place, id] : cells)
            QAccessible::deleteAccessibleInterface(id);
    }
    CalendarGridAccessible(const CalendarGridAccessible&) = delete;
    CalendarGridAccessible& operator=(const CalendarGridAccessible&) = delete;

    int childCount() const override { return Rows() * Columns(); }
    // A cell is kept by its row and column: the grid has another number of columns while the
    // calendar is made (a week-number column first), so a number names no fixed cell.
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount())
            return nullptr;
        const std::pair place{index / Columns(), index % Columns()};
        QAccessible::Id& id = cells[place];
        if (!id)
            id = QAccessible::registerAccessibleInterface(new GridCellAccessible(
                const_cast<CalendarGridAccessible*>(this), View(), place.first, place.second));
        return QAccessible::accessibleInterface(id);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (const auto& [place, id] : cells)
            if (QAccessible::accessibleInterface(id) == child)
                return place.first * Columns() + place.second;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QModelIndex index = View()->indexAt(View()->viewport()->mapFromGlobal(QPoint(x, y)));
        return index.isValid() ? child(index.row() * Columns() + index.column()) : nullptr;
    }

private:
    void Renamed() const {
        for (const auto& [place, id] : cells)
            if (QAccessibleInterface* cell = QAccessible::accessibleInterface(id)) {
                QAccessibleEvent named(cell, QAccessible::NameChanged);
                QAccessible::updateAccessibility(&named);
                QAccessible::State selected;
                selected.selected = true;
                QAccessibleStateChangeEvent marked(cell, selected);
                QAccessible::updateAccessibility(&marked);
            }
    }

    QTableView* View() const { return static_cast<QTableView*>(widget()); }
    int Rows() const { return View()->model() ? View()->model()->rowCount() : 0; }
    int Columns() const { return View()->model() ? View()->model()->columnCount() : 0; }

    mutable std::map<std::pair<int, int>, QAccessible::Id> cells;
};

} // namespace

QAccessibleInterface* CalendarGridInterface(QObject* object) {
    auto* view = qobject_cast<QTableView*>(object);
    if (!view || view->objectName() != QLatin1String("qt_calendar_calendarview") ||
        !CalendarAround(view))
        return nullptr;
    return new CalendarGridAccessible(view);
}
