// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/Assignment.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// A preset file: KEY=VALUE lines, blanks around key and value ignored, with empty lines and
// lines starting with "#" between them. Each key at most once.

struct PresetProblem {
    int line; // 1-based; 0 for the file as a whole
    std::string message;
};

// The settings of a preset file, checked against the setting table, in the file's order; or
// the first line that is not a known KEY=VALUE, and why.
std::variant<std::vector<Assignment>, PresetProblem> ParsePreset(std::string_view text);

// The file text of a preset: the comment lines, then a KEY=VALUE line per setting.
std::string PresetText(const std::vector<Assignment>& settings,
                       const std::vector<std::string>& comments);

// Why `name` can't name a preset file, or nothing when it can: a plain file name, not empty,
// without "/" and not starting with ".".
std::optional<std::string> PresetNameProblem(std::string_view name);
