// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/SettingCatalogue.h"

#include "i18n/LanguageNumbers.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace {

// In these tables each row gives name, stored number, control, text key and label. The arrays are
// kept at namespace scope because settingKeys holds only spans over them.
constexpr std::array<SettingValue, 4> photoResolutions{{
    {"16MP", 1, "Resolution16MP", "IDC_12MP", ""},
    {"5MP", 2, "Resolution5MP", "IDC_5MP", ""},
    {"3MP", 3, "Resolution3MP", "IDC_3MP", ""},
    {"VGA", 4, "ResolutionVga", "IDC_VGA", ""},
}};
constexpr std::array<SettingValue, 3> photoModes{{
    {"single", 1, "Single", "IDC_SINGAL", ""},
    {"burst", 2, "Burst", "IDC_BURST", ""},
    {"time-lapse", 3, "TimeLapse", "IDC_TIME", ""},
}};
// Seconds between time-lapse pictures: items of one list.
constexpr std::array<SettingValue, 4> intervals{{
    {"5", 1, "IntervalList", "MSG_5SEC", ""},
    {"10", 2, "IntervalList", "MSG_10SEC", ""},
    {"30", 3, "IntervalList", "MSG_30SEC", ""},
    {"60", 4, "IntervalList", "MSG_60SEC", ""},
}};
constexpr std::array<SettingValue, 2> fhdResolutions{{
    {"1080P", 1, "Fhd1080P", "IDC_1080P", ""},
    {"960P", 2, "Fhd960P", "IDC_960P", ""},
}};
constexpr std::array<SettingValue, 2> hdResolutions{{
    {"720P60", 1, "Hd720P60", "IDC_720P60", ""},
    {"720P30", 2, "Hd720P30", "IDC_720P30", ""},
}};
constexpr std::array<SettingValue, 2> tvTypes{{
    {"PAL", 1, "Pal", "IDC_PAL", ""},
    {"NTSC", 2, "Ntsc", "IDC_NTSC", ""},
}};
// Minutes; the camera numbers "off" last, the window shows it first.
constexpr std::array<SettingValue, 3> powerOffDelays{{
    {"off", 3, "PowerOffNever", "IDC_OFF", ""},
    {"1", 1, "PowerOffAfter1", "IDC_1", ""},
    {"3", 2, "PowerOffAfter3", "IDC_3", ""},
}};
constexpr std::array<SettingValue, 2> rotations{{
    {"off", 1, "RotationOff", "IDC_ROTATION_OFF", ""},
    {"on", 2, "RotationOn", "IDC_ROTATION_ON", ""},
}};
// Shown untranslated in the main window's list, in the camera's order: list index = number - 1.
constexpr SettingValue Language(int number) {
    // Camera numbers start at 1 and the array at 0, so number 1 reads entry 0. The same text
    // serves as the command line's name and as the list label.
    const std::string_view name = LanguageNumbers[static_cast<std::size_t>(number - 1)];
    return {name, number, "LanguageList", "", name};
}
constexpr std::array<SettingValue, 9> languages{{Language(1), Language(2), Language(3), Language(4),
                                                 Language(5), Language(6), Language(7), Language(8),
                                                 Language(9)}};
// Hidden in the general page's layout; the window keeps the value as it finds it, and of its
// buttons only Auto takes a click.
constexpr std::array<SettingValue, 3> frequencies{{
    {"50Hz", 1, "Frequency50Hz", "", "50HZ", true},
    {"60Hz", 2, "Frequency60Hz", "", "60HZ", true},
    {"auto", 3, "FrequencyAuto", "", "Auto"},
}};

// The command line's settings come first, in the order `show` lists them.
constexpr std::size_t commandLineSettings = 9;
// The position in this table matters: SettingKeys() hands out the first commandLineSettings rows,
// so a new command-line setting goes before "frequency" and raises that count. The 1 that ends the
// interval and language rows is resetShownAs; rows without it have no reset state.
const std::array<SettingKey, 10> settingKeys{{
    {"photo-resolution", "PhotoPage", 1, 1, 3, photoResolutions},
    {"photo-mode", "PhotoPage", 1, 1, 4, photoModes},
    {"interval", "PhotoPage", 1, 1, 5, intervals, 1},
    {"fhd", "VideoPage", 1, 2, 3, fhdResolutions},
    {"hd", "VideoPage", 1, 2, 4, hdResolutions},
    {"tv-type", "GeneralPage", 1, 3, 3, tvTypes},
    {"auto-power-off", "GeneralPage", 1, 3, 4, powerOffDelays},
    {"auto-rotation", "GeneralPage", 1, 3, 13, rotations},
    {LanguageKey, "MainWindow", 1, 3, 14, languages, 1},
    {"frequency", "GeneralPage", 1, 3, 6, frequencies},
}};

// A 1-based field number, so the interval is values[4] in a RecordValues. It must agree with the
// "interval" row above, as timeLapseMode must with the "time-lapse" number in photoModes.
constexpr int intervalField = 5;
constexpr int timeLapseMode = 3;
// Names Reset All's state of a setting that has one.
constexpr std::string_view resetWord = "reset";

// Texts of different length are never equal. The parameters are unsigned char because std::tolower
// is undefined for negative values other than EOF, which a plain char above 127 could give.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(
        a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

template <typename Items, typename Name> std::string JoinNames(const Items& items, Name name) {
    std::string text;
    for (const auto& item : items) {
        if (!text.empty())
            text += ", ";
        text += name(item);
    }
    return text;
}

// The pointer leads into the table behind the span, not into the span itself, so it stays valid
// after the call; for settingKeys that means for the whole run.
const SettingKey* FindIn(std::span<const SettingKey> keys, std::string_view key) {
    const auto found = std::ranges::find(keys, key, &SettingKey::key);
    return found == keys.end() ? nullptr : &*found;
}

} // namespace

std::span<const SettingKey> SettingKeys() {
    return std::span<const SettingKey>(settingKeys).first(commandLineSettings);
}

std::span<const SettingKey> AllSettingKeys() {
    return settingKeys;
}

const SettingKey* FindSettingKey(std::string_view key) {
    return FindIn(SettingKeys(), key);
}

const SettingKey* FindAnySettingKey(std::string_view key) {
    return FindIn(AllSettingKeys(), key);
}

const SettingValue* FindValueByControl(const SettingKey& setting, std::string_view control) {
    // A list's items share its control; only a row of buttons names one value per control.
    const auto found = std::ranges::find(setting.values, control, &SettingValue::control);
    // "Burst" occurs once in photoModes and gives its value, while "IntervalList" occurs four
    // times in intervals and gives nullptr, since the control alone can't tell which item is
    // meant.
    if (found == setting.values.end() ||
        std::ranges::count(setting.values, control, &SettingValue::control) != 1)
        return nullptr;
    return &*found;
}

bool TakesInterval(int photoMode) {
    return photoMode == timeLapseMode;
}

bool IsResetState(const SettingKey& setting, int number) {
    return number == 0 && setting.resetShownAs != 0;
}

// For the interval, 0 becomes 1 and 3 stays 3. A number outside the setting's values also passes
// through unchanged.
int ShownNumber(const SettingKey& setting, int number) {
    return IsResetState(setting, number) ? setting.resetShownAs : number;
}

std::optional<int> ValueNumber(const SettingKey& setting, std::string_view name) {
    for (const SettingValue& value : setting.values)
        if (SameIgnoringCase(value.name, name))
            return value.number;
    // For the interval, "5" has already returned 1 above, while "reset" and "5 (reset)" give 0, so
    // a name printed by ValueName can be entered again. The resetShownAs test must come first:
    // without it, a setting with no reset state would take "unknown (0)" as a name for 0.
    if (setting.resetShownAs != 0 &&
        (SameIgnoringCase(name, resetWord) || SameIgnoringCase(name, ValueName(setting, 0))))
        return 0;
    return std::nullopt;
}

std::string ValueName(const SettingKey& setting, int number) {
    // The inner call goes one level deep only, because resetShownAs is not 0 here and so is no
    // reset state itself. Interval 0 asks for the name of 1, "5", and gives "5 (reset)".
    if (IsResetState(setting, number))
        return ValueName(setting, setting.resetShownAs) + " (" + std::string(resetWord) + ")";
    for (const SettingValue& value : setting.values)
        if (value.number == number)
            return std::string(value.name);
    return "unknown (" + std::to_string(number) + ")";
}

std::string AllowedValues(const SettingKey& setting) {
    return JoinNames(setting.values, [](const SettingValue& v) { return std::string(v.name); });
}

// Built from SettingKeys(), so the hidden frequency is not offered.
std::string AllowedKeys() {
    return JoinNames(SettingKeys(), [](const SettingKey& k) { return std::string(k.key); });
}

RecordValues DefaultRecord(RecordId record) {
    return {record.group, record.item, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
}

// Any record other than photo and video gets 14, which means that nothing in it is cleared.
int LastKeptField(RecordId record) {
    if (record == photoRecord)
        return 5;
    if (record == videoRecord)
        return 4;
    return 14;
}

// Works on its own copy, so the caller's values stay as they are. A photo record 1,1,2,3,0,7
// followed by zeros loses the 7 in field 6 and gets interval 1, giving 1,1,2,3,1,0.
RecordValues AsStored(RecordValues values) {
    const RecordId record{values[0], values[1]};
    // `field` is the 1-based number, hence the - 1 for the index. With a last kept field of 14 the
    // loop starts at 15 and does nothing.
    for (int field = LastKeptField(record) + 1; field <= 14; ++field)
        values[static_cast<std::size_t>(field - 1)] = 0;
    // Applies in every photo mode, not only in time-lapse. Reset All must therefore not pass its
    // photo record through here, or its interval 0 would be stored as 1.
    if (record == photoRecord && values[intervalField - 1] == 0)
        values[intervalField - 1] = 1;
    return values;
}
