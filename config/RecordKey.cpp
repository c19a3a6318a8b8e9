// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/RecordKey.h"

#include "config/ConfigRecord.h"

#include <optional>

namespace {

// Each number stays empty until it has been read, so a field that is missing or is not a number
// stays distinct from a real 0.
struct ScannedKey {
    std::optional<std::int32_t> group;
    std::optional<std::int32_t> item;
};

// Reads "group,item" from the start of a record line, as "%d,%d" would.
ScannedKey ReadKey(std::string_view line) {
    const std::string fields = WithoutBrackets(line);
    ScannedKey key;
    std::size_t pos = 0;
    key.group = ScanInteger(fields, pos);
    // The item is tried only when a comma directly follows the group.
    if (key.group && pos < fields.size() && fields[pos] == ',') {
        ++pos;
        key.item = ScanInteger(fields, pos);
    }
    return key;
}

} // namespace

bool HasRecordKey(std::string_view line, int group, int item) {
    const ScannedKey key = ReadKey(line);
    if (group == 2)
        return key.group == 2;
    // An empty optional equals no int, so a line whose group or item could not be read matches no
    // key here.
    return key.group == group && key.item == item;
}
