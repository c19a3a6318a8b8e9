// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

class QSocketNotifier;
class QWidget;

// How a later start of the program reaches the copy that runs: a local (Unix) socket in the
// user's private runtime folder, which no other user can enter, and which takes only
// connections of this user. The later copy says which camera it was given, if any, and ends
// once the running copy has taken it.

// Listens for later starts for as long as it lives; `onLaterStart` gets the camera folder each
// was given (nothing: only bring the window to the front). Made by the copy that holds the
// single-instance lock, so a socket left by a killed copy is its own to replace.
class LaterStartListener : public QObject {
public:
    using Handler = std::function<void(const std::optional<std::filesystem::path>& folder)>;

    explicit LaterStartListener(Handler onLaterStart);
    ~LaterStartListener() override;

    bool Listening() const { return listening >= 0; }

private:
    void TakeConnection();

    int listening = -1;
    std::filesystem::path socketFile;
    std::unique_ptr<QSocketNotifier> notifier;
    Handler onLaterStart;
};

// Brings `window` to the front of the desktop, out of the task bar when it was minimised.
void BringToFront(QWidget& window);

// Hands `folder` (an absolute path, or nothing) to the running copy; true once it took it,
// false when no running copy answers within a few seconds.
bool HandToRunningCopy(const std::optional<std::filesystem::path>& folder);
