// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

class QWidget;

namespace platform {
class Form;
}

// Screen readers (Qt's accessibility interfaces, AT-SPI on Linux) hear the skinned controls as
// what their window's control table says they are: a SkinnedButton is a push button, an option that
// reports whether it is the chosen one, or a tab that reports whether its page is shown; a static
// control is a text, or what its "accessibleRole" property says; a window is a dialog, a page a
// pane. Call once at start.
void InstallAccessibleControls();

// Makes each heading of the window the one that names its row, as the window's control table
// places controls in rows: the heading reports the row's controls as the ones it labels, and each
// of them reports the heading as its label. Call once the window's own controls are made.
void LinkRowHeadings(const platform::Form& window);

// The controls of the row `heading` names, as LinkRowHeadings linked them.
std::vector<QWidget*> RowMembersOf(const QWidget& heading);
