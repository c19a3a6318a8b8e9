// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QAccessibleInterface;
class QObject;

// A window's one-line field (the camera's read-only date) as a screen reader hears it: text whose
// name stays its label and whose text is what it shows, whole at every offset. Null for any
// object but a line edit placed straight on a form's window.
QAccessibleInterface* ReadOnlyFieldInterface(QObject* object);
