// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QAccessibleInterface;
class QObject;

// The month calendar's grid of days as a screen reader hears it: a table whose first row holds
// the weekday names as column headers and whose cells are named by their whole date in the
// calendar's language ("Friday, July 4, 2014"), the chosen day selected, the keyboard's day
// focused while the grid has the focus. Null for any object but a calendar's grid.
QAccessibleInterface* CalendarGridInterface(QObject* object);
