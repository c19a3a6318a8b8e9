// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>

namespace platform {

// Shows a message with an OK button only and returns once it is acknowledged. Code below the
// window layer calls this; the window layer installs the real dialog, tests a recorder.
void ShowMessageBox(const std::string& text, const std::string& caption);

using MessageBoxPresenter =
    std::function<void(const std::string& text, const std::string& caption)>;

// Replaces the presenter; returns the previous one so a test can restore it.
MessageBoxPresenter SetMessageBoxPresenter(MessageBoxPresenter presenter);

// The caption of message boxes that don't name one.
inline constexpr const char* applicationName = "Action";

} // namespace platform
