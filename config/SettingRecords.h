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

// Stores one setting as the window's matching control does: the same fields written, the same
// fields zeroed (AsStored; the general record keeps its clock), the whole file saved. False when
// the camera already held the number, which writes nothing, as a click on the option already
// chosen.
bool WriteSetting(ActionConfigFile& store, const SettingKey& setting, int number);
