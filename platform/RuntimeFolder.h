// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>

namespace platform {

// The user's private folder for locks: $XDG_RUNTIME_DIR when it is a folder (not a link) owned by
// this user that neither group nor others can write; otherwise "/tmp/action-companion-<uid>",
// made with mode 0700 when missing and used only when it is a folder of this user's that nobody
// else can write. Nothing when neither can be had.
std::optional<std::filesystem::path> RuntimeFolder();

} // namespace platform
