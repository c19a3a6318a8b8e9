// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/MountTable.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace platform {
namespace {

std::string unescape(const std::string& field) {
    std::string text;
    for (std::size_t i = 0; i < field.size(); ++i) {
        const bool octal = field[i] == '\\' && i + 3 < field.size() &&
                           field.find_first_not_of("01234567", i + 1) >= i + 4;
        if (octal) {
            text += static_cast<char>(std::stoi(field.substr(i + 1, 3), nullptr, 8));
            i += 3;
        } else {
            text += field[i];
        }
    }
    return text;
}

} // namespace

std::vector<std::filesystem::path> mountPoints(std::istream& mountinfo) {
    std::vector<std::filesystem::path> points;
    std::string line;
    while (std::getline(mountinfo, line)) {
        // mount ID, parent ID, major:minor, root within the file system, mount point, ...
        std::istringstream fields(line);
        std::string skipped, point;
        if (fields >> skipped >> skipped >> skipped >> skipped >> point)
            points.push_back(unescape(point));
    }
    return points;
}

std::string mountSource(const std::filesystem::path& point) {
    std::ifstream mountinfo("/proc/self/mountinfo");
    std::string source;
    std::string line;
    while (std::getline(mountinfo, line)) {
        // ... mount point, options, optional fields, "-", type, source, super options
        std::istringstream fields(line);
        std::string skipped, mounted, word, type, from;
        fields >> skipped >> skipped >> skipped >> skipped >> mounted;
        while (fields >> word && word != "-") {
        }
        if (fields >> type >> from && std::filesystem::path(unescape(mounted)) == point)
            source = unescape(from);
    }
    return source;
}

long mountIdHolding(const std::string& mountinfo, const std::filesystem::path& folder) {
    const std::filesystem::path wanted = folder.lexically_normal();
    long holder = -1;
    std::size_t holderDepth = 0;
    std::istringstream table(mountinfo);
    std::string line;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        long id = -1;
        std::string skipped, point;
        if (!(fields >> id >> skipped >> skipped >> skipped >> point))
            continue;
        const std::filesystem::path mounted = std::filesystem::path(unescape(point));
        const auto [end, rest] =
            std::mismatch(mounted.begin(), mounted.end(), wanted.begin(), wanted.end());
        const std::size_t depth = static_cast<std::size_t>(std::distance(mounted.begin(), end));
        // A later mount on the same point hides the earlier one.
        if (end == mounted.end() && depth >= holderDepth) {
            holder = id;
            holderDepth = depth;
        }
    }
    return holder;
}

bool listsMount(const std::string& mountinfo, long id) {
    std::istringstream table(mountinfo);
    std::string line;
    long listed = -1;
    while (std::getline(table, line))
        if (std::istringstream(line) >> listed && listed == id)
            return true;
    return false;
}

} // namespace platform
