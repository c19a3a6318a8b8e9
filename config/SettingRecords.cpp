// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/SettingRecords.h"

#include "config/ActionConfigFile.h"
#include "config/GeneralRecord.h"
#include "platform/LocalTime.h"

// Reads and writes settings as whole records: a read starts from the record's defaults and lets
// the stored line, if there is one, overwrite them. A changed setting goes through AsStored and
// UpdateRecord into the line that RecordToWrite gives, and Save comes last.
RecordValues HeldRecordValues(const ActionConfigFile& store, RecordId record) {
    RecordValues values = DefaultRecord(record);
    if (const std::string* line = store.FindRecord(record.group, record.item))
        ParseRecord(*line, values);
    return values;
}

RecordValues HeldRecordValues(const ActionConfigFile& store, int group, int item) {
    return HeldRecordValues(store, RecordId{group, item});
}

int HeldSettingNumber(const ActionConfigFile& store, const SettingKey& setting) {
    // Fields count from 1, so field 3 is values[2]; a field below 1 would index outside the array.
    return HeldRecordValues(store, setting.Record())[static_cast<std::size_t>(setting.field - 1)];
}

bool WriteSetting(ActionConfigFile& store, const SettingKey& setting, int number) {
    RecordValues values = HeldRecordValues(store, setting.Record());
    std::int32_t& field = values[static_cast<std::size_t>(setting.field - 1)];
    if (field == number)
        return false;
    field = number;
    // Set after the number, so the first two fields name this record whatever was parsed into
    // them.
    values[0] = setting.group;
    values[1] = setting.item;
    RecordValues stored = AsStored(values);
    // Reset All's interval 0, written by name (a copy of a reset camera), stays 0.
    stored[static_cast<std::size_t>(setting.field - 1)] = number;
    UpdateRecord(stored, store.RecordToWrite(setting.group, setting.item));
    store.Save();
    return true;
}

void TidyRecords(ActionConfigFile& store) {
    for (const RecordId record : {photoRecord, videoRecord})
        UpdateRecord(AsStored(HeldRecordValues(store, record)),
                     store.RecordToWrite(record.group, record.item));
    const RecordValues general = HeldRecordValues(store, generalRecord);
    try {
        // Called only for its exception: a throw here skips the update below, while the version
        // record and Save still follow.
        ClockOf(general);
        UpdateRecord(general, store.RecordToWrite(generalRecord.group, generalRecord.item));
    } catch (const platform::TimeConversionError&) {
        // A clock no time value can hold stays as it is, and so do the fields around it.
    }
    // The result is not needed; the call itself appends a missing version record.
    store.RecordToWrite(versionRecord.group, versionRecord.item);
    store.Save();
}
