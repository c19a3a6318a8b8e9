// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/MountTable.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>

namespace platform {
namespace {

bool IsOctal(char c) {
    return c >= '0' && c <= '7';
}

std::vector<MountEntry> EntriesOf(const std::string& mountinfo) {
    std::istringstream table(mountinfo);
    return ParseMountTable(table);
}

} // namespace

std::string UnescapeMountField(std::string_view field) {
    std::string text;
    for (std::size_t i = 0; i < field.size(); ++i) {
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

std::vector<MountEntry> ParseMountTable(std::istream& mountinfo) {
    std::vector<MountEntry> entries;
    std::string line;
    while (std::getline(mountinfo, line)) {
        // id parent major:minor root mount-point options [optional...] - type source options
        std::istringstream fields(line);
        std::string id, skipped, point, word, type, source;
        if (!(fields >> id >> skipped >> skipped >> skipped >> point))
            continue;
        while (fields >> word && word != "-") {
        }
        fields >> type >> source;
        MountEntry entry;
        std::size_t digits = 0;
        try {
            entry.id = std::stol(id, &digits);
        } catch (const std::logic_error&) {
            digits = 0;
        }
        if (digits != id.size())
            entry.id = -1;
        entry.point = UnescapeMountField(point);
        entry.type = UnescapeMountField(type);
        entry.source = UnescapeMountField(source);
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::string MountSource(const std::filesystem::path& point) {
    std::ifstream mountinfo("/proc/self/mountinfo");
    std::string source;
    for (const MountEntry& entry : ParseMountTable(mountinfo))
        if (!entry.source.empty() && entry.point == point)
            source = entry.source;
    return source;
}

long MountIdHolding(const std::string& mountinfo, const std::filesystem::path& folder) {
    const std::filesystem::path wanted = folder.lexically_normal();
    long holder = -1;
    std::size_t holderDepth = 0;
    for (const MountEntry& entry : EntriesOf(mountinfo)) {
        if (entry.id < 0)
            continue;
        const std::filesystem::path& mounted = entry.point;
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
    const std::vector<MountEntry> entries = EntriesOf(mountinfo);
    return std::any_of(entries.begin(), entries.end(),
                       [id](const MountEntry& entry) { return id >= 0 && entry.id == id; });
}

} // namespace platform
