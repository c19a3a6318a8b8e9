// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/forms/WindowMakers.h"

#include <algorithm>
#include <vector>

namespace platform {
namespace {

std::vector<WindowMaker*>& Offered() {
    static std::vector<WindowMaker*> makers;
    return makers;
}

} // namespace

WindowMaker::WindowMaker(std::string_view name, std::function<void()> maker)
    : tableName(name), make(std::move(maker)) {
    Offered().push_back(this);
}

WindowMaker::~WindowMaker() {
    std::erase(Offered(), this);
}

void WindowMaker::Make(std::string_view name) {
    // A copy: a window being made may offer makers of its own or take some away.
    const std::vector<WindowMaker*> makers = Offered();
    for (WindowMaker* maker : makers)
        if (std::ranges::find(Offered(), maker) != Offered().end() && maker->tableName == name)
            maker->make();
}

void WindowMaker::MakeAll() {
    const std::vector<WindowMaker*> makers = Offered();
    for (WindowMaker* maker : makers)
        if (std::ranges::find(Offered(), maker) != Offered().end())
            maker->make();
}

} // namespace platform
