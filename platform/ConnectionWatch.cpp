// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ConnectionWatch.h"

#include "platform/FileCalls.h"
#include "platform/MountTable.h"
#include "platform/SafeFile.h"

#include <fcntl.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <QTimer>

#include <array>
#include <cstring>

namespace platform {
namespace {

// The whole mount table from its start; reading it is also what clears its change notice.
std::string ReadMountTable(int fd) {
    std::string table;
    std::array<char, 8192> buffer{};
    off_t offset = 0;
    for (;;) {
        const ssize_t got = ::pread(fd, buffer.data(), buffer.size(), offset);
        if (got <= 0)
            return table;
        table.append(buffer.data(), static_cast<std::size_t>(got));
        offset += got;
    }
}

constexpr uint32_t folderEvents = IN_CLOSE_WRITE | IN_MODIFY | IN_ATTRIB | IN_CREATE | IN_DELETE |
                                  IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF;

std::unique_ptr<QTimer> SingleShotTimer(int ms, QObject* owner, std::function<void()> call) {
    auto timer = std::make_unique<QTimer>();
    timer->setSingleShot(true);
    timer->setInterval(ms);
    QObject::connect(timer.get(), &QTimer::timeout, owner, std::move(call));
    return timer;
}

} // namespace

ConnectionWatch::ConnectionWatch(std::filesystem::path watchedFolder, std::string watchedFile,
                                 Handler whenGone, Handler whenChanged, Periods timing)
    // An empty folder is the working directory, as the files' paths relative to it say.
    : folder(watchedFolder.empty() ? std::filesystem::path(".") : std::move(watchedFolder)),
      fileName(std::move(watchedFile)), gone(std::move(whenGone)), changed(std::move(whenChanged)),
      periods(timing), fallback(std::make_unique<QTimer>()),
      secondLook(SingleShotTimer(periods.secondLookMs, this, [this] { LookAgain(); })),
      settle(SingleShotTimer(periods.changeSettleMs, this, [this] {
          if (running)
              changed();
      })) {
    fallback->setInterval(periods.fallbackMs);
    fallback->setTimerType(Qt::CoarseTimer);
    connect(fallback.get(), &QTimer::timeout, this, [this] { LookAtFile(); });
}

ConnectionWatch::~ConnectionWatch() {
    Stop();
}

void ConnectionWatch::Start(FirstLook first) {
    if (running)
        return;
    running = true;
    WatchMountTable();
    WatchFolder();
    // The first slow look only takes the file's stamp: inotify tells of changes until then.
    fallback->start();
    if (first == FirstLook::Failed)
        secondLook->start();
}

void ConnectionWatch::Stop() {
    running = false;
    fallback->stop();
    secondLook->stop();
    settle->stop();
    mountNotice.reset();
    folderNotice.reset();
    for (int* fd : {&mountTable, &folderNotices})
        if (*fd >= 0) {
            ::close(*fd);
            *fd = -1;
        }
}

void ConnectionWatch::WatchMountTable() {
    mountTable = ::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC);
    if (mountTable < 0)
        return;
    std::error_code failed;
    const std::filesystem::path absolute = std::filesystem::absolute(folder, failed);
    mountId = failed ? -1 : MountIdHolding(ReadMountTable(mountTable), absolute);
    // The kernel marks the table with POLLPRI when a mount comes or goes.
    mountNotice = std::make_unique<QSocketNotifier>(mountTable, QSocketNotifier::Exception);
    connect(mountNotice.get(), &QSocketNotifier::activated, this, [this] { CheckMountTable(); });
}

void ConnectionWatch::WatchFolder() {
    folderNotices = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (folderNotices < 0)
        return;
    if (::inotify_add_watch(folderNotices, folder.c_str(), folderEvents) < 0) {
        ::close(folderNotices);
        folderNotices = -1;
        return;
    }
    folderNotice = std::make_unique<QSocketNotifier>(folderNotices, QSocketNotifier::Read);
    connect(folderNotice.get(), &QSocketNotifier::activated, this, [this] { ReadFolderNotices(); });
}

void ConnectionWatch::CheckMountTable() {
    const std::string table = ReadMountTable(mountTable);
    if (mountId >= 0 && !ListsMount(table, mountId))
        ReportGone();
}

void ConnectionWatch::ReadFolderNotices() {
    alignas(inotify_event) std::array<char, 4096> buffer{};
    bool fileTouched = false;
    bool fileLeft = false;
    bool folderLeft = false;
    for (;;) {
        const ssize_t got = ::read(folderNotices, buffer.data(), buffer.size());
        if (got <= 0)
            break;
        for (ssize_t at = 0; at < got;) {
            inotify_event event{};
            std::memcpy(&event, buffer.data() + at, sizeof event);
            const char* name = buffer.data() + at + sizeof event;
            at += static_cast<ssize_t>(sizeof event + event.len);
            if (event.mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT | IN_IGNORED))
                folderLeft = true;
            if (event.len == 0 || fileName != name)
                continue;
            fileTouched = true;
            if (event.mask & (IN_DELETE | IN_MOVED_FROM))
                fileLeft = true;
        }
    }
    if (folderLeft) {
        // The folder itself went: the mount table says at once whether the card did too.
        CheckMountTable();
        if (running && !secondLook->isActive())
            secondLook->start();
        return;
    }
    if (fileLeft && !secondLook->isActive())
        secondLook->start();
    if (fileTouched) {
        // Told now; the next slow look takes the new stamp without telling it again.
        changeTold = true;
        settle->start();
    }
}

void ConnectionWatch::LookAtFile() {
    const std::filesystem::path file = folder / fileName;
    struct stat info {};
    // The look-up of the path is the card's answer: it brings the file's attributes back with
    // it, so they are not asked for a second time.
    if (StatPath(file, info, AT_STATX_DONT_SYNC) != 0 || !S_ISREG(info.st_mode)) {
        if (!secondLook->isActive())
            secondLook->start();
        return;
    }
    const bool moved = info.st_mtim.tv_sec != lastChange.tv_sec ||
                       info.st_mtim.tv_nsec != lastChange.tv_nsec || info.st_size != lastSize ||
                       info.st_ino != lastInode;
    const bool first = lastSize < 0;
    lastChange = info.st_mtim;
    lastSize = info.st_size;
    lastInode = info.st_ino;
    // A change no notice told of (another machine's, a file system without inotify).
    if (moved && !first && !changeTold)
        settle->start();
    changeTold = false;
}

void ConnectionWatch::LookAgain() {
    if (!running)
        return;
    if (!CanOpenForReading(folder / fileName))
        ReportGone();
}

void ConnectionWatch::ReportGone() {
    if (!running)
        return;
    Stop();
    gone();
}

} // namespace platform
