// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/WindowMakers.h"

#include <algorithm>
#include <vector>

namespace platform {
namespace {

std::vector<WindowMaker*>& offered() {
    static std::vector<WindowMaker*> makers;
    return makers;
}

} // namespace

WindowMaker::WindowMaker(std::string_view name, std::function<void()> maker)
    : tableName(name), make(std::move(maker)) {
    offered().push_back(this);
}

WindowMaker::~WindowMaker() {
    std::erase(offered(), this);
}

void WindowMaker::Make(std::string_view name) {
    // A copy: a window being made may offer makers of its own or take some away.
    const std::vector<WindowMaker*> makers = offered();
    for (WindowMaker* maker : makers)
        if (std::ranges::find(offered(), maker) != offered().end() && maker->tableName == name)
            maker->make();
}

void WindowMaker::MakeAll() {
    const std::vector<WindowMaker*> makers = offered();
    for (WindowMaker* maker : makers)
        if (std::ranges::find(offered(), maker) != offered().end())
            maker->make();
}

} // namespace platform
