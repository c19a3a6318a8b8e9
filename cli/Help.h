// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The whole usage, printed by `help` and `--help`: a line per command.
std::string UsageText();

// The help of one command, or of every command of a group ("clock", "preset"): its usage and a
// line per option. Nothing when no command has that name.
std::optional<std::string> HelpText(std::string_view topic);

// The line after a usage error: where its command's help is.
std::string TryHelpLine(std::string_view command);
