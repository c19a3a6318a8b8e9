// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The firmware server the firmware page asks: scheme, host and optional port. Its update list is
// "/firmware/update.txt" and its images lie in "/firmware/".

// The product's own server, used unless something else is set.
inline constexpr std::string_view defaultFirmwareServer = "https://firmware.action-camera.example";

// Replaces the server with `address`, such as "http://127.0.0.1:8080". Only an http or https
// address of a host with an optional port is taken (a trailing slash is dropped); anything else
// leaves the server as it was and gives false. Set it before the firmware page is created.
bool SetFirmwareServer(std::string_view address);
std::string FirmwareServer();
// True once SetFirmwareServer took an address: that choice outranks the settings file.
bool FirmwareServerChosen();

// `address` as SetFirmwareServer would take it (trailing slash dropped), nothing when it would
// refuse it.
std::optional<std::string> ServerAddress(std::string_view address);
// The "/firmware/" folder and update list of `server`.
std::string FirmwareFolderUrlOf(const std::string& server);
std::string UpdateListUrlOf(const std::string& server);

// The address of `fileName` (8-bit text, as the update list gives it) in `folderUrl`: the name
// becomes one encoded path segment, so it can neither leave the folder nor name another host.
// Empty for a name that can't be a file of the folder ("", "." or "..").
std::string ImageUrl(const std::string& folderUrl, std::string_view fileName);
