// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/LookedUpStatus.h"
#include "platform/SafeFile.h"

#include <filesystem>
#include <string>

namespace platform {

// Reads the file as readWholeFile does, with the fewest calls a card answers when `path` names
// a regular file itself: one look-up of the name, one open, the reads. Anything else (a link,
// a folder, a device) goes to readWholeFile, which says what it is; a missing file fails as
// readWholeFile fails it (Disconnected, ENOENT). `seen`,
// when given, gets what the read found of the file it read whole itself, for a write that
// follows (see FileToWrite::seen); nothing otherwise.
FileResult ReadPlainFile(const std::filesystem::path& path, std::string& bytes,
                         std::size_t limit = maxCardFileBytes,
                         std::optional<SeenFile>* seen = nullptr);

} // namespace platform
