// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/MessageBox.h"

#include <string>
#include <vector>

// Captures the message boxes shown while it lives instead of showing them.
class MessageBoxRecorder {
public:
    struct Shown {
        std::string text;
        std::string caption;
    };

    MessageBoxRecorder();
    ~MessageBoxRecorder();
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    const std::vector<Shown>& ShownBoxes() const { return boxes; }

private:
    std::vector<Shown> boxes;
    platform::MessageBoxPresenter previous;
};
