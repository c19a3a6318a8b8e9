// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/Cli.h"

#include <filesystem>
#include <string>
#include <variant>

// The folder of the camera named `name` on the command line: `name` itself when there is such
// a folder (or no camera carries it as its label, so that the folder's absence is what the user
// is told); else the mounted camera whose volume label it is, compared without regard to case,
// as FAT stores labels in capitals. A usage error's text when several mounted cameras carry it.
std::variant<std::filesystem::path, std::string> CameraFolderNamed(const std::string& name,
                                                                   const CliContext& context);
