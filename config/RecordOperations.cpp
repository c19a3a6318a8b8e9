// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/RecordOperations.h"

#include "config/ActionConfigFile.h"
#include "config/ConfigRecord.h"
#include "config/GeneralRecord.h"
#include "config/SettingCatalogue.h"

#include <algorithm>

namespace {

// Fields 1 and 2 of `values` choose the line, which FormatRecord then fills in place through the
// reference, so they must hold the key of the record meant.
void WriteNumericRecord(ActionConfigFile& store, const RecordValues& values) {
    FormatRecord(values, store.RecordToWrite(values[0], values[1]));
    store.Save();
}

} // namespace

std::string HeldVersionRecord(const ActionConfigFile& store) {
    if (const std::string* line = store.FindRecord(versionRecord.group, versionRecord.item))
        return *line;
    // The default is formatted into a local string, which leaves the const store without the
    // record.
    std::string missing;
    FormatRecord(DefaultRecord(versionRecord), missing);
    return missing;
}

// An empty text passes, since all_of is true for no characters. Bytes above 127 fail whether char
// is signed or not: they compare either below the blank or above the tilde.
bool IsStorableVersionText(std::string_view text) {
    const auto storable = [](char c) {
        return c >= ' ' && c <= '~' && c != ',' && c != '[' && c != ']';
    };
    return text.size() <= longestVersionText && std::all_of(text.begin(), text.end(), storable);
}

void WriteFormatRecord(ActionConfigFile& store) {
    WriteNumericRecord(store, formatRequestValues);
}

// The comma count tells the field: "[2,V1,F.bin,0,]" skips the 2 at count 0, then gives version
// "V1" and file name "F.bin". A line with no comma leaves both texts empty.
VersionTexts VersionTextsOf(std::string_view line) {
    VersionTexts texts;
    int commas = 0;
    for (const char c : line) {
        if (c == '[' || c == ']')
            continue;
        if (c == ',')
            ++commas;
        else if (commas == 1)
            texts.version += c;
        else if (commas == 2)
            texts.fileName += c;
    }
    return texts;
}

void ReadVersionStrings(const ActionConfigFile& store, VersionTexts& texts) {
    const VersionTexts read = VersionTextsOf(HeldVersionRecord(store));
    texts.version += read.version;
    texts.fileName += read.fileName;
}

void WriteVersionStrings(const VersionTexts& texts, ActionConfigFile& store) {
    // Both texts are checked before RecordToWrite is asked for a line, so a throw leaves the store
    // as it was.
    if (!IsStorableVersionText(texts.version) || !IsStorableVersionText(texts.fileName))
        throw UnsafeVersionText("a version text the version record can't hold");
    std::string& line = store.RecordToWrite(versionRecord.group, versionRecord.item);
    line = "[2," + texts.version + "," + texts.fileName + ",0,0,0,0,0,0,0,0,0,0,0,]           \n";
    store.Save();
}

void ResetAllRecords(ActionConfigFile& store) {
    WriteNumericRecord(store, resetPhotoRecord);
    WriteNumericRecord(store, resetVideoRecord);
    RecordValues general{};
    // Fields count from 1 and the array from 0, so {13, 2} sets general[12]. The clock fields stay
    // 0 in this array, which is not written as a record itself: it only feeds GeneralSettingsOf.
    for (const FieldValue& reset : resetGeneralFields)
        general[static_cast<std::size_t>(reset.field - 1)] = reset.value;
    WriteGeneralRecord(GeneralSettingsOf(general), store);
}
