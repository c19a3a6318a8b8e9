// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Assignment.h"

// Looks up the key first, because the allowed values depend on the setting found; the result holds
// either the Assignment or a complete message for the user, never both.
std::variant<Assignment, std::string> CheckAssignment(std::string_view key,
                                                      std::string_view value) {
    const SettingKey* setting = FindSettingKey(key);
    if (!setting)
        return "unknown setting \"" + std::string(key) + "\"; the settings are " + AllowedKeys();
    const auto number = ValueNumber(*setting, value);
    if (!number)
        return "\"" + std::string(value) + "\" is not a value of " + std::string(key) +
               "; allowed: " + AllowedValues(*setting);
    return Assignment{setting, *number};
}
