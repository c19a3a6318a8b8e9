// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>

#include <vector>

class QWidget;

// The groups a screen reader hears inside a window, which no widget of their own stands for: the
// tab strip as a page-tab list, and each row of options as a radio group named by its heading.
// A reader then says which group the focus entered and where in it ("2 of 3") it stands.
class AccessibleGroups {
public:
    explicit AccessibleGroups(QWidget* window);
    ~AccessibleGroups();
    AccessibleGroups(const AccessibleGroups&) = delete;
    AccessibleGroups& operator=(const AccessibleGroups&) = delete;

    // The group that holds `control`, if any; made on the first question, once the window's
    // rows are linked.
    QAccessibleInterface* GroupHolding(const QObject* control);

private:
    void MakeGroups();

    QWidget* window;
    std::vector<QAccessible::Id> groups;
    bool made = false;
};
