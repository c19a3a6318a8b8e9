// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>

namespace platform {

// The program's folder of settings on this PC: $XDG_CONFIG_HOME/action-companion when
// XDG_CONFIG_HOME is an absolute path (a relative one is ignored), else
// $HOME/.config/action-companion; empty when neither is known.
std::filesystem::path ProgramConfigFolder();

} // namespace platform
