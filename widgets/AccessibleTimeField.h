// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QAccessibleInterface;
class QObject;
class QDateTimeEdit;

// The time field as a screen reader hears it: a spin box whose text and value are the time it
// shows ("13:05:00", the seconds of the day within 0 to 86399) and whose description names the
// part the arrows change (hour, minute or second, from its `timePartNames` property), that part
// being its selection. Null for any object but a time field.
QAccessibleInterface* TimeFieldInterface(QObject* object);

// Has `field` tell a reader each time its arrows move to another part: its description (the
// part's name) changes and the part's digits become the selection.
void AnnounceTimeParts(QDateTimeEdit& field);
