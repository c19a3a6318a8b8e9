// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/CommandLine.h"

#include <span>
#include <string_view>

// An option as help shows it: `--apply PRESET  the preset to write on each camera`.
struct OptionShape {
    std::string_view name;     // "--apply"
    std::string_view argument; // "PRESET"; empty for a flag
    std::string_view help;
};

// One command as the parser reads it and help describes it. A name of two words ("clock sync")
// belongs to the group of its first word, which help describes as a whole.
struct CommandShape {
    std::string_view name;
    Command command;
    std::string_view synopsis; // the arguments after the name
    std::string_view summary;  // a line for the overall usage
    std::string_view details;  // what `help COMMAND` adds: lines ending in "\n"
    std::string_view options;  // the option names it takes, separated by blanks
    int maxCameras;            // -1 any number, 0 none
};

// Every command, in the order the usage lists them.
std::span<const CommandShape> CommandShapes();

// The command named exactly `name`, or nullptr.
const CommandShape* FindCommandShape(std::string_view name);

// True when `word` starts names of two words ("clock", "preset").
bool IsCommandGroup(std::string_view word);

// What help says of CAMERA, for the commands that take cameras.
std::string_view CameraHelpLine();

// The option named `name`, or nullptr.
const OptionShape* FindOptionShape(std::string_view name);

// True when `shape` takes the option `name`.
bool TakesOption(const CommandShape& shape, std::string_view name);
