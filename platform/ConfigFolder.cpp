// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ConfigFolder.h"

#include <cstdlib>

namespace platform {

// Picks the settings folder from the environment and creates nothing. An empty XDG_CONFIG_HOME
// falls through to HOME, because its first character is no slash.
std::filesystem::path ProgramConfigFolder() {
    std::filesystem::path base;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && config[0] == '/')
        base = config;
    else if (const char* home = std::getenv("HOME"); home && home[0] != '\0')
        base = std::filesystem::path(home) / ".config";
    else
        return {};
    return base / "action-companion";
}

} // namespace platform
