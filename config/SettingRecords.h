// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "config/ConfigRecord.h"
#include "config/SettingCatalogue.h"

class ActionConfigFile;

// Reading and writing single settings of a store by the catalogue's rules.

// The fourteen values of a record as the camera holds it, without writing anything: a record
// missing from the file reads as the default the window would append for it.
RecordValues HeldRecordValues(const ActionConfigFile& store, RecordId record);
RecordValues HeldRecordValues(const ActionConfigFile& store, int group, int item);

// The stored number of one setting, read without writing.
int HeldSettingNumber(const ActionConfigFile& store, const SettingKey& setting);

// Stores one setting: the one writer of a setting, for a click in the window and for `set`
// alike. The record's fields past LastKeptField are zeroed (AsStored; the general record keeps
// its clock), fields that do not read as numbers keep their text unless this changes them (see
// UpdateRecord), and the whole file is saved. False when the camera already held the number
// (a missing record holding its default), which writes nothing.
bool WriteSetting(ActionConfigFile& store, const SettingKey& setting, int number);

// The window's tidy at start, in one save and only when it changes the file: the photo and
// video records as AsStored keeps them, the general record in its numeric form when its clock
// reads (an unreadable clock leaves the record alone), and each missing record appended at its
// default, the version record included.
void TidyRecords(ActionConfigFile& store);
