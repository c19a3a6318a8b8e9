// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CameraWatch.h"

#include <QTimer>

#include <mutex>
#include <optional>
#include <thread>

namespace platform {

// One look at the volumes, shared by the watch and the thread doing it.
struct CameraWatch::Look {
    std::mutex mutex;
    std::optional<std::vector<MountedVolume>> cameras;
};

CameraWatch::CameraWatch(VolumeLister volumeLister, Report cameraReport, int periodMs)
    : volumes(std::move(volumeLister)), report(std::move(cameraReport)),
      timer(std::make_unique<QTimer>()), collectTimer(std::make_unique<QTimer>()) {
    timer->setInterval(periodMs);
    QObject::connect(timer.get(), &QTimer::timeout, [this] { StartLook(); });
    collectTimer->setInterval(10);
    QObject::connect(collectTimer.get(), &QTimer::timeout, [this] { Collect(); });
}

CameraWatch::~CameraWatch() = default;

void CameraWatch::Start() {
    timer->start();
    StartLook();
}

void CameraWatch::Stop() {
    timer->stop();
    collectTimer->stop();
    running.reset();
}

bool CameraWatch::IsWatching() const {
    return timer->isActive();
}

void CameraWatch::StartLook() {
    // One look at a time: a slow one is not piled on by the next period's.
    if (running)
        return;
    running = std::make_shared<Look>();
    std::thread([look = running, listed = volumes()]() mutable {
        std::vector<MountedVolume> cameras = CamerasAmong(std::move(listed));
        std::lock_guard lock(look->mutex);
        look->cameras = std::move(cameras);
    }).detach();
    collectTimer->start();
}

void CameraWatch::Collect() {
    std::vector<MountedVolume> cameras;
    {
        std::lock_guard lock(running->mutex);
        if (!running->cameras)
            return;
        cameras = std::move(*running->cameras);
    }
    collectTimer->stop();
    running.reset();
    if (cameras.empty())
        return;
    // Stopped before reporting, so a report that opens a window or ends the watch is final.
    timer->stop();
    report(std::move(cameras));
}

} // namespace platform
