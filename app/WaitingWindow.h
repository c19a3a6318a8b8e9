// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/CameraWatch.h"

#include <QDialog>

#include <vector>

class QPushButton;

// "Connect your camera", in the desktop's language: shown when no camera is mounted. Ends accepted
// as soon as one is mounted, with every camera then found; Quit rejects.
class WaitingWindow : public QDialog {
public:
    explicit WaitingWindow(platform::VolumeLister volumes = platform::ListMountedVolumes,
                           int periodMs = 1000, QWidget* parent = nullptr);

    const std::vector<platform::MountedVolume>& FoundCameras() const { return cameras; }
    QPushButton* QuitButton() const { return quitButton; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    platform::CameraWatch watch;
    std::vector<platform::MountedVolume> cameras;
    QPushButton* quitButton;
};
