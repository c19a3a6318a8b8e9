// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QAccessibleInterface;
class QObject;

// The time field as a screen reader hears it: a spin box whose text and value are the time it
// shows ("13:05:00", the seconds of the day within 0 to 86399) and whose description names the
// part the arrows change (hour, minute or second, from its `timePartNames` property). Null for
// any object but a time field.
QAccessibleInterface* TimeFieldInterface(QObject* object);
