#pragma once

#include <initializer_list>

class QWidget;

// Screen readers (Qt's accessibility interfaces, AT-SPI on Linux) hear the skinned controls as
// what their window's control table says they are: a CButtonST is a push button, an option that
// reports whether it is the chosen one, or a tab that reports whether its page is shown; a static
// control is a text, or what its "accessibleRole" property says; a window is a dialog, a page a
// pane. Call once at start.
void installAccessibleControls();

// Makes the label `heading` the one that names a row of controls: the heading reports the row's
// controls as the ones it labels, and each of them reports the heading as its label.
void SetRowHeading(QWidget& heading, std::initializer_list<QWidget*> row);
