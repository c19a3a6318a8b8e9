// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>

namespace footage {

// What tells the card mounted at `cardRoot` from another card of the same label: the file
// system's UUID (its serial on FAT and exFAT) as the system's disk links name it, else the
// file system's size; empty for a folder that is no mount of its own, which is then known by its
// label alone, as the catalogue knew every card before.
std::string CardIdentity(const std::filesystem::path& cardRoot);

} // namespace footage
