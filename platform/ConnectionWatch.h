// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/stat.h>

#include <QObject>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

class QSocketNotifier;
class QTimer;

namespace platform {

// Watches one file of a camera folder while a window shows it, waiting for the system's notices
// instead of asking the card again and again (every call to a card in a reader costs
// milliseconds and the card serves one call at a time):
// - the mount table's change notice tells when the card's file system is unmounted;
// - inotify on the folder tells when a program on this PC changed the file;
// - a slow look (one stat per fallback period) sees a card that vanished without an unmount.
// The card counts as gone once its mount is gone, or once the file was missing at two looks a
// short while apart: another writer's rename hides the file only for a moment.
class ConnectionWatch : public QObject {
public:
    struct Periods {
        int fallbackMs = 2000;
        int secondLookMs = 200;
        // Notices of one burst of writes become one report.
        int changeSettleMs = 50;
    };
    using Handler = std::function<void()>;

    ConnectionWatch(std::filesystem::path folder, std::string fileName, Handler gone,
                    Handler changed, Periods periods);
    ConnectionWatch(std::filesystem::path folder, std::string fileName, Handler gone,
                    Handler changed)
        : ConnectionWatch(std::move(folder), std::move(fileName), std::move(gone),
                          std::move(changed), Periods{}) {}
    ~ConnectionWatch() override;
    ConnectionWatch(const ConnectionWatch&) = delete;
    ConnectionWatch& operator=(const ConnectionWatch&) = delete;

    // Whether the file was read just before the watch starts; a read that failed counts as the
    // first of the two looks that end the watch.
    enum class FirstLook { Later, Failed };
    void Start(FirstLook first = FirstLook::Later);
    void Stop();

private:
    void WatchMountTable();
    void WatchFolder();
    void CheckMountTable();
    void ReadFolderNotices();
    void LookAtFile();
    void LookAgain();
    void ReportGone();

    std::filesystem::path folder;
    std::string fileName;
    Handler gone;
    Handler changed;
    Periods periods;
    bool running = false;

    int mountTable = -1;
    // The mount holding the folder, by its ID in the mount table; -1 when none was found.
    long mountId = -1;
    std::unique_ptr<QSocketNotifier> mountNotice;
    int folderNotices = -1;
    std::unique_ptr<QSocketNotifier> folderNotice;

    std::unique_ptr<QTimer> fallback;
    std::unique_ptr<QTimer> secondLook;
    std::unique_ptr<QTimer> settle;
    struct timespec lastChange {};
    off_t lastSize = -1;
    ino_t lastInode = 0;
    bool changeTold = false;
};

} // namespace platform
