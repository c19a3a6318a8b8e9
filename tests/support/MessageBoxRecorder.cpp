// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/MessageBoxRecorder.h"

// Swaps in a presenter that stores each box through the captured `this`, then puts the previous
// presenter back on destruction.
MessageBoxRecorder::MessageBoxRecorder()
    : previous(platform::SetMessageBoxPresenter(
          [this](const std::string& text, const std::string& caption) {
              boxes.push_back({text, caption});
          })) {}

MessageBoxRecorder::~MessageBoxRecorder() {
    platform::SetMessageBoxPresenter(previous);
}
