// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "config/ConfigRecord.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

// What each setting of the camera is: where it lives in "ActionConfig", the values it takes and
// how the window and the command line name them, and the rules every writer of a record obeys.
// The window, the command line, the driver and the benchmarks read this; none keeps a copy.

// The key of one record: fields 1 and 2.
struct RecordId {
    int group;
    int item;
    friend bool operator==(const RecordId&, const RecordId&) = default;
};

inline constexpr RecordId photoRecord{1, 1};
inline constexpr RecordId videoRecord{1, 2};
// General settings and the camera clock.
inline constexpr RecordId generalRecord{1, 3};
// The request to format the card; written, never read.
inline constexpr RecordId formatRequestRecord{1, 4};
// The firmware version; found by its group alone since its field 2 is text, asked for as (2,1).
inline constexpr RecordId versionRecord{2, 1};

// One value a setting can take.
struct SettingValue {
    std::string_view name;    // the command line's name: "time-lapse"
    int number;               // what the camera stores: 3
    std::string_view control; // the window's control for it (control table name): "TimeLapse"
    std::string_view textKey; // the language key of that control's text; empty when it has none
    // The text shown when there is no text key: the list item (" 5 sec", "English").
    std::string_view label;
    // The window's control only shows the value: a click on it chooses nothing.
    bool shownOnly = false;
};

// One setting: its record, 1-based field and values, in the order the window offers them.
struct SettingKey {
    std::string_view key;    // the command line's name: "photo-mode"
    std::string_view window; // the window showing it (control table name): "PhotoPage"
    int group;
    int item;
    int field;
    std::span<const SettingValue> values;
    // The value whose number Reset All's 0 stands for ("5 sec", English); 0: no reset state.
    int resetShownAs = 0;

    RecordId Record() const { return {group, item}; }
};

// Every setting the command line names, in the order `show` lists them.
std::span<const SettingKey> SettingKeys();

// Those and the settings whose controls the window keeps hidden (the frequency): every setting
// the window holds a value of.
std::span<const SettingKey> AllSettingKeys();

// The command-line setting named `key` (exact, lower case), or nullptr.
const SettingKey* FindSettingKey(std::string_view key);

// Any setting by its key, hidden ones included, or nullptr.
const SettingKey* FindAnySettingKey(std::string_view key);

// The value of `setting` shown by the control named `control`, or nullptr.
const SettingValue* FindValueByControl(const SettingKey& setting, std::string_view control);

// The number of a value name, compared without regard to case; nothing when it is not one of
// the setting's values. A setting with a reset state also takes its ValueName ("5 (reset)") and
// "reset" for it.
std::optional<int> ValueNumber(const SettingKey& setting, std::string_view name);

// Reset All stores 0 in the interval and the language: a state the camera holds after a reset,
// shown as the value it stands for. True for that 0 of a setting that has one.
bool IsResetState(const SettingKey& setting, int number);

// The number of the value a stored number shows: the value the reset state stands for, else the
// number itself.
int ShownNumber(const SettingKey& setting, int number);

// Whether the photo mode numbered `photoMode` takes an interval (time-lapse does).
bool TakesInterval(int photoMode);

// The readable form of a stored number: its value name, the reset state as the value it shows
// marked "(reset)" ("5 (reset)", "English (reset)"), or "unknown (N)".
std::string ValueName(const SettingKey& setting, int number);

// "a, b, c": the value names of a setting, or the keys of every setting, for error messages.
std::string AllowedValues(const SettingKey& setting);
std::string AllowedKeys();

// The setting that carries the camera's menu language, which also picks the program's own.
inline constexpr std::string_view LanguageKey = "language";

// ---- Record rules ----

// The record appended for a key the file lacks: [group,item,1,1,1,1,0,...,0]. For the photo
// record that is 16MP, Single, 5 seconds; for the general record PAL, a blank clock, language 0.
RecordValues DefaultRecord(RecordId record);

// The last field a write of the record keeps; the fields after it are written as 0. The photo
// record keeps 3 to 5, the video record 3 and 4; the general record keeps all (its clock).
int LastKeptField(RecordId record);

// The record named by its fields 1 and 2 as a page or `set` stores it: the fields past
// LastKeptField as 0 and, in the photo record, an interval 0 (left by Reset All) as 1 (5
// seconds), since the window shows it as "5 sec". Reset All alone stores the interval as 0.
RecordValues AsStored(RecordValues values);

// Reset All: the photo and video records whole, and the general fields of the general record,
// whose clock (fields 7 to 12) stays. The photo interval is stored as 0 (shown as "5 sec").
inline constexpr RecordValues resetPhotoRecord{1, 1, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
inline constexpr RecordValues resetVideoRecord{1, 2, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
// Field numbers of the general record that Reset All writes, with their values: NTSC, auto
// power off after 3, field 5 as 1, frequency Auto, rotation on, language 0.
struct FieldValue {
    int field;
    int value;
};
inline constexpr FieldValue resetGeneralFields[] = {{3, 2}, {4, 2},  {5, 1},
                                                    {6, 3}, {13, 2}, {14, 0}};

// The format request: [1,4,0,...,0].
inline constexpr RecordValues formatRequestValues{1, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// The general record's clock fields (day, month, year - 1970, hour, minute, second).
inline constexpr int firstClockField = 7;
inline constexpr int lastClockField = 12;
