// SPDX-License-Identifier: GPL-3.0-or-later
// The update list comes from the network: whatever it holds, reading it ends, and the notes stay
// within the limits that keep the firmware page responsive.

#include "firmware/UpdateList.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view list(reinterpret_cast<const char*>(data), size);
    FirmwareInfo info;
    ParseUpdateList(list, info);

    std::size_t notesBytes = 0;
    for (const std::string& line : info.notes)
        notesBytes += line.size();
    const bool endsWithCut = !info.notes.empty() && info.notes.back() == notesCutLine;
    const std::size_t kept = info.notes.size() - (info.notesCut ? 1 : 0);
    if (kept > mostNotesLines ||
        notesBytes - (info.notesCut ? notesCutLine.size() : 0) > mostNotesBytes)
        std::abort();
    if (info.notesCut && !endsWithCut)
        std::abort();
    if (info.version.size() > size || info.fileName.size() > size || info.digest.size() > size)
        std::abort();
    // Every line is counted: the line ends, plus a last line without one.
    const auto lineEnds = static_cast<int>(std::count(list.begin(), list.end(), '\n'));
    if (info.lineCount != lineEnds + (list.empty() || list.back() == '\n' ? 0 : 1))
        std::abort();
    return 0;
}
