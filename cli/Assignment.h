// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "config/SettingCatalogue.h"

#include <string>
#include <string_view>
#include <variant>

// One KEY=VALUE of `set`, a preset or a copy, checked against the setting table.
struct Assignment {
    const SettingKey* setting;
    int number;
    bool operator==(const Assignment&) const = default;
};

// The setting and value number of KEY=VALUE, or why it is none: an unknown key names the keys,
// a value outside the setting's list names the allowed values.
std::variant<Assignment, std::string> CheckAssignment(std::string_view key, std::string_view value);
