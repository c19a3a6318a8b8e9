// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/MessageBox.h"

#include "platform/StandardError.h"

#include <mutex>
#include <utility>

namespace platform {
namespace {

// Until a window layer exists there is no one to click OK: the message goes to the error stream.
void PrintToErrorStream(const std::string& text, const std::string& caption) {
    SayOnStandardError(caption + ": " + text + '\n');
}

std::mutex presenterMutex;
MessageBoxPresenter currentPresenter = PrintToErrorStream;

} // namespace

void ShowMessageBox(const std::string& text, const std::string& caption) {
    MessageBoxPresenter presenter;
    {
        std::lock_guard lock(presenterMutex);
        presenter = currentPresenter;
    }
    presenter(text, caption);
}

MessageBoxPresenter SetMessageBoxPresenter(MessageBoxPresenter presenter) {
    std::lock_guard lock(presenterMutex);
    return std::exchange(currentPresenter, presenter ? std::move(presenter) : PrintToErrorStream);
}

} // namespace platform
