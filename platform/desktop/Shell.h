// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace platform {

// Opens a folder in the desktop's file manager; a missing folder or no file manager is not
// reported.
void OpenFolderInFileManager(const std::string& folder);

} // namespace platform
