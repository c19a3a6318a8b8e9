// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/SettingRecords.h"

#include "config/CFileClass.h"
#include "config/ClockRecord.h"
#include "config/RecordKey.h"

namespace {

constexpr int photoItem = 1;
constexpr int generalItem = 3;
constexpr int intervalField = 5;

// The photo page keeps fields 3 to 5 and the video page fields 3 and 4; each writes the rest
// of its record as 0.
int LastKeptField(int item) {
    return item == photoItem ? 5 : 4;
}

} // namespace

RecordValues HeldRecordValues(const CFileClass& store, int group, int item) {
    RecordValues values{group, item, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    if (const std::string* line = FindHeldRecord(store, group, item))
        ParseRecord(*line, values);
    return values;
}

int HeldSettingNumber(const CFileClass& store, const SettingKey& setting) {
    return HeldRecordValues(store, setting.group, setting.item)[setting.field - 1];
}

bool WriteSetting(CFileClass& store, const SettingKey& setting, int number) {
    std::string& line = store.FindRecord(setting.group, setting.item);
    RecordValues values{};
    ParseRecord(line, values);
    std::int32_t& field = values[setting.field - 1];
    if (field == number)
        return false;
    field = number;

    if (setting.item == generalItem) {
        // Only the general fields change; the camera clock stays as it was.
        WriteClockRecord(GeneralSettingsOf(values), store);
        return true;
    }
    for (int zeroed = LastKeptField(setting.item) + 1; zeroed <= 14; ++zeroed)
        values[zeroed - 1] = 0;
    // The photo page takes a stored interval 0 (left by Reset All) as 5 seconds and stores it.
    if (setting.item == photoItem && values[intervalField - 1] == 0)
        values[intervalField - 1] = 1;
    FormatRecord(values, line);
    store.Save();
    return true;
}
