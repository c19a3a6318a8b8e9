// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

// One value a setting can take: the name scripts use and the number the camera stores.
struct SettingValue {
    std::string_view name;
    int number;
};

// One setting of the camera as the command line names it: where it lives in "ActionConfig"
// (record and 1-based field) and the values it takes, in the order the window offers them.
struct SettingKey {
    std::string_view key;
    int group;
    int item;
    int field;
    std::span<const SettingValue> values;
};

// Every setting, in the order `show` lists them.
std::span<const SettingKey> SettingKeys();

// The setting named `key` (exact, lower case), or nullptr.
const SettingKey* FindSettingKey(std::string_view key);

// The number of a value name, compared without regard to case; nothing when it is not one of
// the setting's values.
std::optional<int> ValueNumber(const SettingKey& setting, std::string_view name);

// The readable form of a stored number: its value name, or "unknown (N)".
std::string ValueName(const SettingKey& setting, int number);

// "a, b, c": the value names of a setting, or the keys of every setting, for error messages.
std::string AllowedValues(const SettingKey& setting);
std::string AllowedKeys();

// The setting that carries the camera's menu language, which also picks the program's own.
inline constexpr std::string_view LanguageKey = "language";
