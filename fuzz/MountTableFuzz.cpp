// SPDX-License-Identifier: GPL-3.0-or-later
// The mount table names folders that users choose (a card's label becomes its mount point), so
// its reader must take any text: undoing the escapes never lengthens a field, and the mount that
// holds a folder is always one the table lists.

#include "platform/MountTable.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Require(bool holds) {
    if (!holds)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    Require(platform::UnescapeMountField(input).size() <= input.size());

    for (const platform::MountEntry& entry : platform::ParseMountTable(input)) {
        Require(entry.point.native().size() <= input.size());
        const long holder = platform::MountIdHolding(input, entry.point);
        Require(holder < 0 || platform::ListsMount(input, holder));
    }
    return 0;
}
