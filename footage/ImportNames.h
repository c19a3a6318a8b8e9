// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace footage {

// Where an imported file goes below the destination: a folder per day of capture and a name
// that starts with the capture time, then the camera's label, then the card's own name, so that
// the clips of a rig whose clocks agree sort together:
// "2026-12-15/20261215-143005_CAMA_FILE0001.MP4". The time is the card file's modification
// time in this PC's local time zone.
struct ImportName {
    std::string day;  // "2026-12-15"
    std::string file; // "20261215-143005_CAMA_FILE0001.MP4"
};

ImportName ImportNameFor(std::int64_t modifiedSeconds, std::string_view label,
                         std::string_view originalName);

// The file name with a number before its extension, for a name already taken by other bytes:
// "X.MP4", 2 -> "X-2.MP4"; a name without extension gets the number at the end.
std::string NumberedName(std::string_view fileName, int number);

// The label as it may stand in a file name: no "/", no control characters, "_" kept apart from
// the fields around it; "CAMERA" when nothing is left.
std::string LabelForNames(std::string_view label);

} // namespace footage
