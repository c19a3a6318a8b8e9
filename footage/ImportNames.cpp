// SPDX-License-Identifier: GPL-3.0-or-later
#include "footage/ImportNames.h"

#include <ctime>

namespace footage {

// Builds the day folder and file name of an imported clip from its time, label and card name. The
// label is cleaned first because "_" separates the fields: "CAM A_1/" becomes "CAM-A-1". Bytes
// from 0x80 up pass unchanged, so UTF-8 letters survive.
std::string LabelForNames(std::string_view label) {
    std::string clean;
    for (const char c : label) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '/' || byte < 0x20 || byte == 0x7f)
            continue;
        // Blanks and the field separator would make the fields of the name ambiguous.
        clean += (c == ' ' || c == '_') ? '-' : c;
    }
    return clean.empty() ? std::string("CAMERA") : clean;
}

ImportName ImportNameFor(std::int64_t modifiedSeconds, std::string_view label,
                         std::string_view originalName) {
    const std::time_t seconds = static_cast<std::time_t>(modifiedSeconds);
    std::tm local{};
    ::localtime_r(&seconds, &local);
    char day[16];
    char stamp[24];
    std::strftime(day, sizeof day, "%Y-%m-%d", &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return {day, std::string(stamp) + "_" + LabelForNames(label) + "_" + std::string(originalName)};
}

std::string NumberedName(std::string_view fileName, int number) {
    const auto dot = fileName.rfind('.');
    // A dot in first place marks a hidden name, not an extension: ".clip" with 2 gives ".clip-2",
    // while "A.B.MP4" gives "A.B-2.MP4".
    const bool hasExtension = dot != fileName.npos && dot != 0;
    const std::string_view stem = hasExtension ? fileName.substr(0, dot) : fileName;
    const std::string_view extension = hasExtension ? fileName.substr(dot) : std::string_view{};
    return std::string(stem) + "-" + std::to_string(number) + std::string(extension);
}

} // namespace footage
