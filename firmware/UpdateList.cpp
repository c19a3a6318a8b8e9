// SPDX-License-Identifier: GPL-3.0-or-later
#include "firmware/UpdateList.h"

#include <numeric>

namespace {

// A line without a space comes back whole, because find then gives npos and substr takes that as
// "to the end".
std::string_view UpToFirstSpace(std::string_view line) {
    return line.substr(0, line.find(' '));
}

size_t NotesBytes(const std::vector<std::string>& notes) {
    return std::accumulate(notes.begin(), notes.end(), size_t{0},
                           [](size_t sum, const std::string& line) { return sum + line.size(); });
}

} // namespace

// The position lives in info.lineCount, so the first three lines fill the single fields and later
// ones become notes.
void ParseUpdateList(std::string_view list, FirmwareInfo& info) {
    size_t notesBytes = NotesBytes(info.notes);
    while (!list.empty()) {
        const size_t end = list.find('\n');
        std::string_view line = list.substr(0, end);
        // Without a final LF the rest is taken at once, as npos + 1 would wrap to 0 and the loop
        // would never end.
        list.remove_prefix(end == std::string_view::npos ? list.size() : end + 1);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        switch (info.lineCount) {
        case 0:
            info.version += UpToFirstSpace(line);
            break;
        case 1:
            info.fileName += UpToFirstSpace(line);
            break;
        case 2:
            info.digest += UpToFirstSpace(line);
            break;
        default:
            if (info.notesCut)
                break;
            // Line ends are not counted: with 16380 bytes held, a line of 4 still fits and one of
            // 5 cuts the notes. The closing mark comes on top of the limits, so 201 entries are
            // possible.
            if (info.notes.size() == mostNotesLines || notesBytes + line.size() > mostNotesBytes) {
                info.notes.emplace_back(notesCutLine);
                info.notesCut = true;
                break;
            }
            info.notes.emplace_back(line);
            notesBytes += line.size();
        }
        // Reached for lines left out after the cut too, so this counts the lines of the whole
        // list.
        ++info.lineCount;
    }
}
