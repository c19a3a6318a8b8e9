// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>

namespace footage {

// The hidden name a copy is written under until it is verified: the final name and the
// importing process, so that a copy left by a killed import can later be told for one.
std::string TemporaryNameFor(const std::string& finalName);

// Removes from the day folders of `destination` the temporaries an import left when it was
// killed: only regular files whose name is one of ours and whose process no longer runs. A
// running import's temporaries and everything else stay. Returns how many were removed.
std::size_t RemoveLeftoverTemporaries(const std::filesystem::path& destination);

} // namespace footage
