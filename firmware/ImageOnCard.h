// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "firmware/FirmwareProblem.h"
#include "firmware/UpdateList.h"

#include <atomic>
#include <filesystem>
#include <optional>
#include <string>

// Puts a checked firmware image on one card, for the firmware page and the command line alike: into
// a new part file of its own, read back against the update list's digests, then synced and renamed
// to "ActionCamera.bin". A card that can't take the image with room to spare is refused before a
// byte is written. Whatever goes wrong, or a stop, leaves no part file behind. The caller holds
// the camera's write lock, so no other writer's image or record comes in between.
std::optional<FirmwareProblem> PutImageOnCard(const std::filesystem::path& image,
                                              const FirmwareInfo& info,
                                              const std::filesystem::path& cardRoot,
                                              const std::atomic<bool>& stop);

// Nothing when `version` is still one to put on the camera at `cardRoot`: newer than what its
// version record holds now and than the newest this PC put there. Read under the camera's write
// lock, it keeps an image from landing after another writer installed the same or a newer one.
std::optional<FirmwareProblem> CheckStillOffered(const std::string& version,
                                                 const std::filesystem::path& cardRoot);
