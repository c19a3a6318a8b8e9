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
// the first time there are any. Runs on the thread's Qt event loop, where the volumes are listed;
// they are looked at on a thread of their own, so a volume that stops answering never freezes a
// window.
class CameraWatch {
public:
    using Report = std::function<void(std::vector<MountedVolume> cameras)>;

    CameraWatch(VolumeLister volumes, Report report, int periodMs = 1000);
    ~CameraWatch();
    CameraWatch(const CameraWatch&) = delete;
    CameraWatch& operator=(const CameraWatch&) = delete;

    // Looks at once; keeps looking until cameras are found and reported, or until Stop().
    void Start();
    void Stop();
    // Whether it still looks; a seam for tests, as its owner learns of the end by the report.
    bool IsWatching() const;

private:
    struct Look;
    void StartLook();
    void Collect();

    VolumeLister volumes;
    Report report;
    std::unique_ptr<QTimer> timer;
    // Polls the look on its way; the look outlives the watch when a volume keeps it waiting.
    std::unique_ptr<QTimer> collectTimer;
    std::shared_ptr<Look> running;
};

} // namespace platform
