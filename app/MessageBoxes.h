// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace platform {

// Makes platform::ShowMessageBox show a real modal box with an OK button, owned by the
// frontmost modal window or the main window.
void InstallWindowMessageBoxes();

} // namespace platform
