// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/SettingTable.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace {

// Holds the table that ties each setting's name to its place in the camera's records and its value
// names to stored numbers. The value arrays come first because the entries of settingKeys only
// view them through spans. FindSettingKey and ValueNumber lead from typed text to a record field
// and a number, and ValueName leads back. The numbers are what gets stored, so changing one
// changes what is written to cameras.
constexpr std::array<SettingValue, 4> photoResolutions{
    {{"16MP", 1}, {"5MP", 2}, {"3MP", 3}, {"VGA", 4}}};
constexpr std::array<SettingValue, 3> photoModes{{{"single", 1}, {"burst", 2}, {"time-lapse", 3}}};
// Seconds between time-lapse pictures.
constexpr std::array<SettingValue, 4> intervals{{{"5", 1}, {"10", 2}, {"30", 3}, {"60", 4}}};
constexpr std::array<SettingValue, 2> fhdResolutions{{{"1080P", 1}, {"960P", 2}}};
constexpr std::array<SettingValue, 2> hdResolutions{{{"720P60", 1}, {"720P30", 2}}};
constexpr std::array<SettingValue, 2> tvTypes{{{"PAL", 1}, {"NTSC", 2}}};
// Minutes; the camera numbers "off" last.
constexpr std::array<SettingValue, 3> powerOffDelays{{{"off", 3}, {"1", 1}, {"3", 2}}};
// Numbering starts at 1 even for a switch, so a stored 0 has no name here and reads as "unknown
// (0)".
constexpr std::array<SettingValue, 2> rotations{{{"off", 1}, {"on", 2}}};
constexpr std::array<SettingValue, 9> languages{{{"English", 1},
                                                 {"French", 2},
                                                 {"German", 3},
                                                 {"Italian", 4},
                                                 {"Japanese", 5},
                                                 {"Spanish", 6},
                                                 {"Korean", 7},
                                                 {"Simplified Chinese", 8},
                                                 {"Traditional Chinese", 9}}};

// The three numbers are group, item and 1-based field: "auto-rotation" is field 13 of record 1, 3,
// which is index 12 of its values. The order here is also the order of the output of `show`,
// `keys` and `diff`.
const std::array<SettingKey, 9> settingKeys{{
    {"photo-resolution", 1, 1, 3, photoResolutions},
    {"photo-mode", 1, 1, 4, photoModes},
    {"interval", 1, 1, 5, intervals},
    {"fhd", 1, 2, 3, fhdResolutions},
    {"hd", 1, 2, 4, hdResolutions},
    {"tv-type", 1, 3, 3, tvTypes},
    {"auto-power-off", 1, 3, 4, powerOffDelays},
    {"auto-rotation", 1, 3, 13, rotations},
    {LanguageKey, 1, 3, 14, languages},
}};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    // Texts of different length are never equal. The characters are taken as unsigned because
    // std::tolower is undefined for negative values other than EOF.
    return std::ranges::equal(
        a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

template <typename Items, typename Name> std::string JoinNames(const Items& items, Name name) {
    std::string text;
    for (const auto& item : items) {
        // Empty text marks the first item, which works as long as the first name isn't empty.
        if (!text.empty())
            text += ", ";
        text += name(item);
    }
    return text;
}

} // namespace

std::span<const SettingKey> SettingKeys() {
    return settingKeys;
}

// The pointer leads into the static table, so it stays valid and must not be freed.
const SettingKey* FindSettingKey(std::string_view key) {
    const auto found = std::ranges::find(settingKeys, key, &SettingKey::key);
    return found == settingKeys.end() ? nullptr : &*found;
}

// Returns the stored number, not the quantity in the name: "30" for "interval" gives 3.
std::optional<int> ValueNumber(const SettingKey& setting, std::string_view name) {
    for (const SettingValue& value : setting.values)
        if (SameIgnoringCase(value.name, name))
            return value.number;
    return std::nullopt;
}

// Never fails: for "auto-power-off", 3 gives "off" and 7 gives "unknown (7)", a text that
// ValueNumber doesn't accept back.
std::string ValueName(const SettingKey& setting, int number) {
    for (const SettingValue& value : setting.values)
        if (value.number == number)
            return std::string(value.name);
    return "unknown (" + std::to_string(number) + ")";
}

std::string AllowedValues(const SettingKey& setting) {
    return JoinNames(setting.values, [](const SettingValue& v) { return std::string(v.name); });
}

// Lists the table's keys only, so the clock is not among them.
std::string AllowedKeys() {
    return JoinNames(settingKeys, [](const SettingKey& k) { return std::string(k.key); });
}
