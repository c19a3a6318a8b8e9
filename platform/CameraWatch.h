// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/CameraDiscovery.h"

#include <functional>
#include <memory>
#include <vector>

class QTimer;

namespace platform {

// Waits for a camera to be mounted: looks at the mounted volumes at once and then once per
// period (a second by default, so waiting costs nothing noticeable), and reports the cameras
// the first time there are any. Runs on the thread's Qt event loop.
class CameraWatch {
public:
    using Report = std::function<void(std::vector<MountedVolume> cameras)>;

    CameraWatch(VolumeLister volumes, Report report, int periodMs = 1000);
    ~CameraWatch();
    CameraWatch(const CameraWatch&) = delete;
    CameraWatch& operator=(const CameraWatch&) = delete;

    // Looks at once; keeps looking until cameras are found and reported, or until stop().
    void start();
    void stop();
    bool isWatching() const;

private:
    void look();

    VolumeLister volumes;
    Report report;
    std::unique_ptr<QTimer> timer;
};

} // namespace platform
