// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The firmware settings on this PC, shared by the window and the command line:
// "$XDG_CONFIG_HOME/action-companion/firmware.conf" (or "~/.config/..."), lines of
// "key = value", "#" starting a comment line:
//   server = https://firmware.example.org
//   public-key = RWQ...            (a minisign public key, or the path of a minisign.pub file)
//   max-list-age = 30              (days a signed update list counts after its timestamp)
//   minimum-rate = 2048            (bytes a second a download must average)
// A file with any line that can't be used counts as unusable whole: a misspelt or mangled key
// line must never leave the lists unchecked.
struct FirmwareSettings {
    std::optional<std::string> server;
    std::optional<std::string> publicKey;
    std::optional<std::chrono::seconds> maxListAge;
    std::optional<std::uint64_t> minimumRate;
    // What can't be used, each as "line N: why" (or the file and why), for the user to hear of.
    std::vector<std::string> problems;
};

// Reads the settings text; never fails, a line it can't use is named in `problems`.
FirmwareSettings ParseFirmwareSettings(std::string_view text);

// The settings file's path, from the environment.
std::filesystem::path FirmwareSettingsFile();

// The settings from that file: none set when it is missing; a file that can't be read, is not a
// regular file or is larger than any settings file is named in `problems`.
FirmwareSettings LoadFirmwareSettings();
