#pragma once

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
struct FirmwareSettings {
    std::optional<std::string> server;
    std::optional<std::string> publicKey;
    // Lines that are not a known "key = value", each as "line N: why", for the user to hear of.
    std::vector<std::string> problems;
};

// Reads the settings text; never fails, a line it can't use is named in `problems`.
FirmwareSettings ParseFirmwareSettings(std::string_view text);

// The settings file's path, from the environment.
std::filesystem::path FirmwareSettingsFile();

// The settings from that file: none set when it is missing; a file that can't be read or is
// larger than any settings file is named in `problems`.
FirmwareSettings LoadFirmwareSettings();
