// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// A window made only when it is first needed (a settings page, when its tab is first chosen)
// can be asked for by its table's name, so that whatever addresses windows by name (the
// driver) finds it as if it had always been there. The maker is offered while this object
// lives.
class WindowMaker {
public:
    WindowMaker(std::string_view tableName, std::function<void()> make);
    ~WindowMaker();
    WindowMaker(const WindowMaker&) = delete;
    WindowMaker& operator=(const WindowMaker&) = delete;

    // Makes the window of that table, unless it exists already; nothing for a window no maker
    // offers.
    static void Make(std::string_view tableName);
    // Makes every window still waiting to be made.
    static void MakeAll();

private:
    std::string tableName;
    std::function<void()> make;
};

} // namespace platform
