// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "firmware/FirmwareProblem.h"
#include "firmware/UpdateList.h"

#include <atomic>
#include <filesystem>
#include <optional>

// Puts a checked firmware image on one card as the firmware page does: into a new part file of
// its own, read back against the update list's digests, then synced and renamed to
// "ActionCamera.bin". A card that can't take the image with room to spare is refused before a
// byte is written. Whatever goes wrong, or a stop, leaves no part file behind. The caller holds
// the camera's write lock, so no other writer's image or record comes in between.
std::optional<FirmwareProblem> PutImageOnCard(const std::filesystem::path& image,
                                              const FirmwareInfo& info,
                                              const std::filesystem::path& cardRoot,
                                              const std::atomic<bool>& stop);
