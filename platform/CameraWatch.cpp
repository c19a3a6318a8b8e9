// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CameraWatch.h"

#include <QTimer>

namespace platform {

CameraWatch::CameraWatch(VolumeLister volumeLister, Report cameraReport, int periodMs)
    : volumes(std::move(volumeLister)), report(std::move(cameraReport)),
      timer(std::make_unique<QTimer>()) {
    timer->setInterval(periodMs);
    QObject::connect(timer.get(), &QTimer::timeout, [this] { look(); });
}

CameraWatch::~CameraWatch() = default;

void CameraWatch::start() {
    timer->start();
    look();
}

void CameraWatch::stop() {
    timer->stop();
}

bool CameraWatch::isWatching() const {
    return timer->isActive();
}

void CameraWatch::look() {
    std::vector<MountedVolume> cameras = mountedCameras(volumes);
    if (cameras.empty())
        return;
    // Stopped before reporting, so a report that opens a window or ends the watch is final.
    timer->stop();
    report(std::move(cameras));
}

} // namespace platform
