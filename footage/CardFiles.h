// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "footage/ImportProblem.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace footage {

// One regular file found below the card's DCIM folder.
struct CardFile {
    std::string path; // below the card's root, as bytes: "DCIM/100MEDIA/FILE0001.MP4"
    std::string name; // the last part: "FILE0001.MP4"
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0; // nanoseconds since 1970 UTC
};

// What was found below DCIM and left alone, with why: a link, a device, a folder that can't be
// read.
struct SkippedEntry {
    std::string path;
    std::string reason;
};

struct CardListing {
    std::string error; // empty when DCIM was read; else why not, for the user
    ImportFault fault;
    std::vector<CardFile> files;
    std::vector<SkippedEntry> skipped;
};

// Every regular file below the DCIM folder of the card at `cardRoot` (the folder's name in any
// case, as FAT sees it), sorted by path. Symbolic links are never followed, so nothing outside
// the card is read: a DCIM that is a link is an error, a link inside it is skipped and named.
CardListing ListCardFiles(const std::filesystem::path& cardRoot);

} // namespace footage
