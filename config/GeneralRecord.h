// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "config/ConfigRecord.h"
#include "platform/LocalTime.h"

#include <cstdint>

class ActionConfigFile;

// The non-clock part of record (1,3): fields 3, 6, 4, 5, 13 and 14.
struct GeneralSettings {
    std::int32_t tvType = 0;         // field 3: 1 PAL, 2 NTSC
    std::int32_t frequency = 0;      // field 6: 1 50HZ, 2 60HZ, 3 Auto
    std::int32_t autoPowerOff = 0;   // field 4: 1 after 1, 2 after 3, 3 Off
    std::int32_t option5 = 0;        // field 5: carried unchanged
    std::int32_t autoRotation = 0;   // field 13: 1 Off, 2 On
    std::int32_t languageNumber = 0; // field 14: the camera's menu language, 1 to 9
    friend bool operator==(const GeneralSettings&, const GeneralSettings&) = default;
};

// The general fields of a record (1,3) split into its fourteen values.
GeneralSettings GeneralSettingsOf(const RecordValues& values);

// The clock of a record (1,3) split into its fourteen values: fields 7 to 12 in local time, a
// blank clock (all six 0 or all 1) as 1 January 1971, 12:00:00. Raises
// platform::TimeConversionError for a clock no time value can hold.
platform::TimeValue ClockOf(const RecordValues& values);

// Reads record (1,3) into `settings` and its clock (fields 7 to 12, local time) into `date` and
// `time`, which get the same value. A clock whose six fields are all 0 or all 1 is blank and
// reads as 1 January 1971, 12:00:00; a missing record reads as the default a writer would
// append. A clock no time value can hold raises platform::TimeConversionError after `settings`
// has been filled.
void ReadClock(const ActionConfigFile& store, GeneralSettings& settings, platform::TimeValue& date,
               platform::TimeValue& time);

// Writes the six general fields into record (1,3), keeping its clock fields, and saves.
void WriteGeneralRecord(const GeneralSettings& settings, ActionConfigFile& store);

// Writes the whole record (1,3): the general fields, the day, month and year of `date` and the
// hour, minute and second of `time`, both in local time, and saves. A value that can't be broken
// down is written as day 0, month 0, year field -1970, hour, minute and second -1.
void WriteClockFromTimes(const GeneralSettings& settings, ActionConfigFile& store,
                         platform::TimeValue time, platform::TimeValue date);

// Sets the camera clock as the date and time dialog and `clock` do: WriteClockFromTimes with the
// general fields as the store holds them (read even when the old clock does not convert, which is
// what this replaces).
void SetClock(ActionConfigFile& store, platform::TimeValue time, platform::TimeValue date);
