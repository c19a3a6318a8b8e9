// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/MountTable.h"

#include <fstream>
#include <sstream>
#include <string>

namespace platform {
namespace {

// Parses mount tables line by line, splitting each line at blanks and only then undoing the octal
// escapes, since an unescaped blank would cut a path in two. mountPoints takes the stream it is
// given, while mountSource reads the running process's own table.
std::string unescape(const std::string& field) {
    std::string text;
    for (std::size_t i = 0; i < field.size(); ++i) {
        // Needs three octal digits after the backslash: for "\040" at index 0 the first other
        // character is at 4 or later, or absent, and npos, the largest value, also passes.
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
        // The number of optional fields varies, so only the "-" tells where the type begins; a
        // line without one leaves the stream failed and is skipped below.
        while (fields >> word && word != "-") {
        }
        if (fields >> type >> from && std::filesystem::path(unescape(mounted)) == point)
            source = unescape(from);
    }
    return source;
}

} // namespace platform
