// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The command (or first word of a group, such as "clock") that a mistyped `word` most likely
// meant: the nearest by edits (a letter added, dropped, changed or two swapped), when it is at
// most two edits away and nearer than any other. Nothing for a word too far from every command.
std::optional<std::string> SuggestCommand(std::string_view word);
