// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/LookedUpStatus.h"
#include "platform/SafeFile.h"

#include <filesystem>
#include <string>

namespace platform {

// Reads the file as ReadWholeFile does (one open of the name, the fewest read calls its size
// allows; a link, a folder or a device refused or followed as there, a missing file failing as
// Disconnected with ENOENT). `seen`, when given, gets what the read found of the file it read
// whole itself, not through a link, for a write that follows (see FileToWrite::seen); nothing
// otherwise.
FileResult ReadPlainFile(const std::filesystem::path& path, std::string& bytes,
                         std::size_t limit = maxCardFileBytes,
                         std::optional<SeenFile>* seen = nullptr);

} // namespace platform
