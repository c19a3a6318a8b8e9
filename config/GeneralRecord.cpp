// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/GeneralRecord.h"

#include "config/ActionConfigFile.h"
#include "config/ConfigRecord.h"
#include "config/SettingRecords.h"

#include <algorithm>
#include <climits>

namespace {

// Converts record (1,3) between its fourteen numbers and the general settings plus a clock.
// Reading splits the values into settings and one time value. Both writers fetch the held line,
// fill a value array, let UpdateRecord merge it into that line and then save the store; they
// differ in whether the old clock is parsed and kept or replaced.
constexpr int clockGroup = 1;
constexpr int clockItem = 3;

// Field numbers are 1-based, as the camera documents them.
std::int32_t& Field(RecordValues& values, int number) {
    // `number` must be 1 to 14 and is not checked; field 14 is index 13.
    return values[static_cast<size_t>(number - 1)];
}
std::int32_t Field(const RecordValues& values, int number) {
    return values[static_cast<size_t>(number - 1)];
}

// Leaves fields 7 to 12 alone, so the caller must supply the clock, before or after this call.
void PutGeneralFields(const GeneralSettings& settings, RecordValues& values) {
    Field(values, 1) = clockGroup;
    Field(values, 2) = clockItem;
    Field(values, 3) = settings.tvType;
    Field(values, 4) = settings.autoPowerOff;
    Field(values, 5) = settings.option5;
    Field(values, 6) = settings.frequency;
    Field(values, 13) = settings.autoRotation;
    Field(values, 14) = settings.languageNumber;
}

// Offset 6 is field 7, and six values reach field 12. A mixture of 0 and 1 is not blank.
bool IsBlankClock(const RecordValues& values) {
    const auto clock = values.begin() + 6;
    const auto all = [&](std::int32_t v) {
        return std::all_of(clock, clock + 6, [v](std::int32_t field) { return field == v; });
    };
    return all(0) || all(1);
}

} // namespace

GeneralSettings GeneralSettingsOf(const RecordValues& values) {
    // The order follows the members of GeneralSettings, not the field numbers: 6 comes before 4.
    return GeneralSettings{Field(values, 3), Field(values, 6),  Field(values, 4),
                           Field(values, 5), Field(values, 13), Field(values, 14)};
}

platform::TimeValue ClockOf(const RecordValues& values) {
    platform::LocalTimeFields clock{1971, 1, 1, 12, 0, 0};
    if (!IsBlankClock(values)) {
        // Field 9 counts years from 1970, so 54 is 2024. The sum is widened because a field near
        // the 32-bit maximum would overflow an int.
        const long long year = static_cast<long long>(Field(values, 9)) + 1970;
        if (year > INT_MAX)
            throw platform::TimeConversionError("clock year out of range");
        clock = {static_cast<int>(year), Field(values, 8),  Field(values, 7),
                 Field(values, 10),      Field(values, 11), Field(values, 12)};
    }
    return platform::MakeLocalTime(clock);
}

void ReadClock(const ActionConfigFile& store, GeneralSettings& settings, platform::TimeValue& date,
               platform::TimeValue& time) {
    const RecordValues values = HeldRecordValues(store, generalRecord);
    settings = GeneralSettingsOf(values);
    // If ClockOf throws, `date` and `time` keep their former values.
    date = time = ClockOf(values);
}

void WriteGeneralRecord(const GeneralSettings& settings, ActionConfigFile& store) {
    std::string& line = store.RecordToWrite(clockGroup, clockItem);
    RecordValues values{};
    // The old values must be parsed before the general fields go in, so that UpdateRecord sees
    // fields 7 to 12 unchanged.
    ParseRecord(line, values);
    PutGeneralFields(settings, values);
    UpdateRecord(values, line);
    store.Save();
}

void WriteClockFromTimes(const GeneralSettings& settings, ActionConfigFile& store,
                         platform::TimeValue time, platform::TimeValue date) {
    std::string& line = store.RecordToWrite(clockGroup, clockItem);
    // No parse is needed here: the general fields and the six clock fields below together set all
    // fourteen values.
    RecordValues values{};
    PutGeneralFields(settings, values);

    auto day = platform::BreakDownLocalTime(date);
    // A year whose field 9 (year - 1970) does not fit 32 bits can't be written either.
    if (day && static_cast<long long>(day->year) - 1970 < INT_MIN)
        day.reset();
    Field(values, 7) = day ? day->day : 0;
    Field(values, 8) = day ? day->month : 0;
    Field(values, 9) = (day ? day->year : 0) - 1970;

    const auto moment = platform::BreakDownLocalTime(time);
    // 0 is a real hour, minute and second, so -1 marks a time that did not break down.
    Field(values, 10) = moment ? moment->hour : -1;
    Field(values, 11) = moment ? moment->minute : -1;
    Field(values, 12) = moment ? moment->second : -1;

    UpdateRecord(values, line);
    store.Save();
}

// `time` comes before `date` here, the reverse of ReadClock, and both have the same type, so the
// compiler won't notice a swap.
void SetClock(ActionConfigFile& store, platform::TimeValue time, platform::TimeValue date) {
    WriteClockFromTimes(GeneralSettingsOf(HeldRecordValues(store, generalRecord)), store, time,
                        date);
}
