// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// True when a held record line has the key (group, item). Group 2 is matched by group alone,
// since field 2 of the firmware record is text; any other key needs both numbers read.
bool HasRecordKey(std::string_view line, int group, int item);
