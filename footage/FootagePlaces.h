// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>

namespace footage {

// The folder imports go to unless told otherwise: the user's videos folder of xdg-user-dirs
// (XDG_VIDEOS_DIR of user-dirs.dirs, else ~/Videos) and in it a folder of the program's own.
std::filesystem::path DefaultDestination();

// The program's footage settings file, in its config folder; "footage.ini".
std::filesystem::path FootageSettingsFile();

// The destination the settings file names ([Import] Destination=FOLDER), else the default.
std::filesystem::path ConfiguredDestination();

// The configured destination, the default one made when it is missing; empty, with `error` set,
// when it can't be made.
std::filesystem::path DestinationToUse(std::string& error);

// Stores `folder` as the destination in the settings file; false when it can't be written.
bool StoreDestination(const std::filesystem::path& folder);

// The import catalogue: $XDG_DATA_HOME/action-companion/footage.sqlite (~/.local/share/...).
std::filesystem::path CatalogueFile();

} // namespace footage
