// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RunningCopyMessage.h"

#include "platform/MessageBox.h"
#include "platform/StandardError.h"

#include <unistd.h>

namespace {
// Writes one fixed text to standard error and repeats it in a message box when standard error is
// not a terminal, such as when redirected to a file.
constexpr const char* runningCopyText =
    "Action Companion is already running. Switch to its window, or close it before starting "
    "it again.";
}

void TellCopyIsRunning() {
    platform::SayOnStandardError(std::string(runningCopyText) + '\n');
    if (!::isatty(STDERR_FILENO))
        platform::ShowMessageBox(runningCopyText, "Action Companion");
}
