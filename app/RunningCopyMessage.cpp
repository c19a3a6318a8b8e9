// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RunningCopyMessage.h"

#include "platform/MessageBox.h"

#include <unistd.h>

#include <iostream>

namespace {
constexpr const char* runningCopyText =
    "Action Companion is already running. Switch to its window, or close it before starting "
    "it again.";
}

void TellCopyIsRunning() {
    std::cerr << runningCopyText << '\n';
    if (!::isatty(STDERR_FILENO))
        platform::ShowMessageBox(runningCopyText, "Action Companion");
}
