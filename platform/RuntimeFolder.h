#pragma once

#include <filesystem>

namespace platform {

// The user's private folder for files that live only while programs run (locks): the session's
// $XDG_RUNTIME_DIR when it is a folder of this user that nobody else may write to, otherwise
// "/tmp/action-companion-<uid>", made with mode 0700 and used only when it is a real folder of
// this user's that nobody else may write to. Empty when neither can be had. No other user can
// put a file there, so nothing in it can be planted.
std::filesystem::path runtimeFolder();

} // namespace platform
