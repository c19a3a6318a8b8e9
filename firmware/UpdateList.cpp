#include "firmware/UpdateList.h"

#include <algorithm>

namespace {

std::string_view UpToFirstSpace(std::string_view line) {
    return line.substr(0, line.find(' '));
}

} // namespace

void ParseUpdateList(std::string_view list, FirmwareInfo& info) {
    while (!list.empty()) {
        const size_t end = list.find('\n');
        std::string_view line = list.substr(0, end);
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
            info.notes.emplace_back(line);
        }
        ++info.lineCount;
    }
}

bool IsNewerVersion(std::string_view offered, std::string_view installed) {
    const auto byteLess = [](char a, char b) {
        return static_cast<unsigned char>(a) < static_cast<unsigned char>(b);
    };
    return std::lexicographical_compare(installed.begin(), installed.end(), offered.begin(),
                                        offered.end(), byteLess);
}
