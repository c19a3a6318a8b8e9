// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// What the program was asked to do on its command line.
struct CommandLine {
    std::optional<std::filesystem::path> drive; // the camera folder given, if any
    std::string firmwareServer;                 // the driver's --firmware-server, if any
};

enum class CommandLineUse {
    Program, // action-companion [DRIVE]
    Driver,  // action-companion-driver [--firmware-server URL] DRIVE
};

// Reads the arguments (the program's name first). --help and --version print their text and end
// the process with status 0; a wrong command line prints why and the usage on standard error
// and ends it with status 2. Needs no application object: the program makes its one
// application only once it knows it will run.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments, CommandLineUse use);

// Names the program to Qt and the desktop: name, version and desktop entry.
void SetApplicationIdentity();
