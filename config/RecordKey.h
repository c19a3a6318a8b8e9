// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

class ActionConfigFile;

// True when a held record line has the key (group, item). Group 2 is matched by group alone,
// since field 2 of the firmware record is text; any other key needs both numbers read.
bool HasRecordKey(std::string_view line, int group, int item);

// The held line with that key, or nullptr. Unlike ActionConfigFile::FindRecord it never appends a
// default record, so asking changes nothing on the camera.
const std::string* FindHeldRecord(const ActionConfigFile& store, int group, int item);
