#pragma once

#include "firmware/FirmwareProblem.h"
#include "firmware/UpdateList.h"

#include <atomic>
#include <filesystem>
#include <optional>

// Puts a checked firmware image on one card as the firmware page does: into the part file, read
// back against the update list's digest, then synced and renamed to "ActionCamera.bin". A card
// that can't take the image with room to spare is refused before a byte is written. Whatever
// goes wrong, or a stop, leaves no part file behind.
std::optional<FirmwareProblem> PutImageOnCard(const std::filesystem::path& image,
                                              const FirmwareInfo& info,
                                              const std::filesystem::path& cardRoot,
                                              const std::atomic<bool>& stop);
