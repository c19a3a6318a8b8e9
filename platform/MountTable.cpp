// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/MountTable.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <iterator>
#include <string>

namespace platform {
namespace {

// Turns the text of a mountinfo table into MountEntry records and answers questions about them:
// where a mount comes from, which mount holds a folder, and whether an ID is listed.
// ParseMountTable cuts the text into lines and fields, and the three queries go through it on
// every call, since nothing is cached. MountSource reads the system's table itself, while
// MountIdHolding and ListsMount take the text from their caller, so several questions can be put
// to one snapshot.
bool IsOctal(char c) {
    return c >= '0' && c <= '7';
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r';
}

// The next field of `line` (blank-separated); empty at the line's end.
std::string_view NextField(std::string_view& line) {
    std::size_t start = 0;
    while (start < line.size() && IsBlank(line[start]))
        ++start;
    std::size_t end = start;
    while (end < line.size() && !IsBlank(line[end]))
        ++end;
    const std::string_view field = line.substr(start, end - start);
    // The blank after the field stays in `line`; the next call skips it.
    line.remove_prefix(end);
    return field;
}

// The number a field is, whole; -1 when it is anything else.
long IdOf(std::string_view field) {
    long id = -1;
    const auto [end, fault] = std::from_chars(field.data(), field.data() + field.size(), id);
    // Checking `end` rejects trailing characters: "36x" parses as 36 but stops before the "x", so
    // it gives -1.
    return fault == std::errc() && end == field.data() + field.size() ? id : -1;
}

} // namespace

std::string UnescapeMountField(std::string_view field) {
    std::string text;
    for (std::size_t i = 0; i < field.size(); ++i) {
        // The size check comes first so that the three digit look-ups stay inside the field.
        // "\040" gives 0 * 64 + 4 * 8 + 0 = 32, a blank.
        if (field[i] == '\\' && field.size() - i >= 4 && IsOctal(field[i + 1]) &&
            IsOctal(field[i + 2]) && IsOctal(field[i + 3])) {
            text += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 +
                                      (field[i + 3] - '0'));
            i += 3;
        } else {
            text += field[i];
        }
    }
    return text;
}

std::vector<MountEntry> ParseMountTable(std::string_view mountinfo) {
    std::vector<MountEntry> entries;
    while (!mountinfo.empty()) {
        const std::size_t lineEnd = std::min(mountinfo.find('\n'), mountinfo.size());
        std::string_view line = mountinfo.substr(0, lineEnd);
        // A last line without a newline has `lineEnd` at the text's size, and removing one more
        // character than there is would be undefined.
        mountinfo.remove_prefix(std::min(lineEnd + 1, mountinfo.size()));
        // id parent major:minor root mount-point options [optional...] - type source options
        const std::string_view id = NextField(line);
        NextField(line);
        NextField(line);
        NextField(line);
        const std::string_view point = NextField(line);
        if (point.empty())
            continue;
        // The number of optional fields varies, so words are skipped up to the "-". Without one
        // the line runs out, leaving type and source empty.
        for (std::string_view word = NextField(line); !word.empty() && word != "-";
             word = NextField(line)) {
        }
        const std::string_view type = NextField(line);
        const std::string_view source = NextField(line);
        MountEntry entry;
        entry.id = IdOf(id);
        // Unescaping waits until the line is split, or a blank inside a path would end its field
        // early.
        entry.point = UnescapeMountField(point);
        entry.type = UnescapeMountField(type);
        entry.source = UnescapeMountField(source);
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::string ReadMountTable() {
    // Not a card's file: read straight, past the file-call seam that counts the card's calls.
    const int file = ::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return {};
    std::string table;
    char chunk[16384];
    for (ssize_t got; (got = ::read(file, chunk, sizeof chunk)) != 0;) {
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            // Part of a table must not pass for the whole, so a failed read drops what came before
            // it.
            table.clear();
            break;
        }
        table.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(file);
    return table;
}

std::string MountSource(const std::filesystem::path& point) {
    std::string source;
    for (const MountEntry& entry : ParseMountTable(ReadMountTable()))
        if (!entry.source.empty() && entry.point == point)
            source = entry.source;
    return source;
}

long MountIdHolding(const std::string& mountinfo, const std::filesystem::path& folder) {
    const std::filesystem::path wanted = folder.lexically_normal();
    long holder = -1;
    std::size_t holderDepth = 0;
    for (const MountEntry& entry : ParseMountTable(mountinfo)) {
        if (entry.id < 0)
            continue;
        const std::filesystem::path& mounted = entry.point;
        // Whole path elements are compared, so "/media/card" does not hold "/media/card2". For
        // "/media/card/DCIM", a mount on "/" matches at depth 1 and one on "/media/card" at depth
        // 3, which wins.
        const auto [end, rest] =
            std::mismatch(mounted.begin(), mounted.end(), wanted.begin(), wanted.end());
        const std::size_t depth = static_cast<std::size_t>(std::distance(mounted.begin(), end));
        // A later mount on the same point hides the earlier one.
        if (end == mounted.end() && depth >= holderDepth) {
            holder = entry.id;
            holderDepth = depth;
        }
    }
    return holder;
}

bool ListsMount(const std::string& mountinfo, long id) {
    const std::vector<MountEntry> entries = ParseMountTable(mountinfo);
    // Without the `id >= 0` test, asking for -1 would match a line whose ID could not be parsed.
    return std::any_of(entries.begin(), entries.end(),
                       [id](const MountEntry& entry) { return id >= 0 && entry.id == id; });
}

} // namespace platform
