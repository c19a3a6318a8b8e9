/*
 * Finds cameras by going through the system's mount table and keeping the FAT drives with a
 * regular file "ActionConfig" at the top. If the table can't be opened, the result is simply
 * empty.
 */
#include "cli/MountedCameras.h"

#include <fstream>
#include <sstream>

namespace {

// /proc/self/mounts writes blanks and backslashes in paths as octal escapes.
std::string Unescape(const std::string& field) {
    std::string text;
    for (std::size_t i = 0; i < field.size(); ++i) {
        // An escape is a backslash and three octal digits, so "\040" becomes a blank. When only
        // digits follow to the end, the search gives npos, which also passes as the largest value.
        const bool escape = field[i] == '\\' && i + 3 < field.size() &&
                            field.find_first_not_of("01234567", i + 1) >= i + 4;
        if (escape) {
            text += static_cast<char>(std::stoi(field.substr(i + 1, 3), nullptr, 8));
            i += 3;
        } else {
            text += field[i];
        }
    }
    return text;
}

} // namespace

std::vector<MountedCamera> FindMountedCameras() {
    std::vector<MountedCamera> cameras;
    std::ifstream mounts("/proc/self/mounts");
    for (std::string line; std::getline(mounts, line);) {
        std::istringstream fields(line);
        std::string device, mountPoint, type;
        fields >> device >> mountPoint >> type;
        // The camera shows up as a FAT drive.
        if (type != "vfat" && type != "exfat" && type != "msdos")
            continue;
        // Unescaped only after the line was split, since a blank in the path would otherwise end
        // the field early.
        const std::filesystem::path folder = Unescape(mountPoint);
        // A drive that can't be looked at counts as one without a camera.
        std::error_code ignored;
        if (std::filesystem::is_regular_file(folder / "ActionConfig", ignored))
            cameras.push_back({folder, folder.filename().string()});
    }
    return cameras;
}
