// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

// What this PC has seen of firmware, so that an old signed update list replayed by someone on the
// network is refused: the newest list timestamp taken from each server, and the newest version
// put on each camera. Kept in the program's settings folder ("firmware-history"), one
// tab-separated line per fact, and read again before each change, so that the window and the
// command line add to one another's facts.
class FirmwareHistory {
public:
    // The history as the file holds it now; empty when there is none.
    static FirmwareHistory Load();

    std::optional<std::int64_t> NewestListTime(const std::string& server) const;
    std::optional<std::string> NewestInstalled(const std::string& camera) const;

    // Adds a fact to the file (keeping the newer of the two when one is known). False when the
    // file can't be written.
    static bool NoteListTime(const std::string& server, std::int64_t timestamp);
    static bool NoteInstalled(const std::string& camera, const std::string& version);

    // The name the history knows the camera mounted at `cameraFolder` by.
    static std::string CameraName(const std::filesystem::path& cameraFolder);

private:
    std::string text;
};
