// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/SettingRecords.h"

#include "config/ActionConfigFile.h"
#include "config/RecordKey.h"

RecordValues HeldRecordValues(const ActionConfigFile& store, RecordId record) {
    RecordValues values = DefaultRecord(record);
    if (const std::string* line = FindHeldRecord(store, record.group, record.item))
        ParseRecord(*line, values);
    return values;
}

RecordValues HeldRecordValues(const ActionConfigFile& store, int group, int item) {
    return HeldRecordValues(store, RecordId{group, item});
}

int HeldSettingNumber(const ActionConfigFile& store, const SettingKey& setting) {
    return HeldRecordValues(store, setting.Record())[static_cast<std::size_t>(setting.field - 1)];
}

bool WriteSetting(ActionConfigFile& store, const SettingKey& setting, int number) {
    std::string& line = store.FindRecord(setting.group, setting.item);
    RecordValues values{};
    ParseRecord(line, values);
    std::int32_t& field = values[static_cast<std::size_t>(setting.field - 1)];
    if (field == number)
        return false;
    field = number;
    values[0] = setting.group;
    values[1] = setting.item;
    // Fields that did not read keep their bytes rather than becoming zeros.
    UpdateRecord(AsStored(values), line);
    store.Save();
    return true;
}
