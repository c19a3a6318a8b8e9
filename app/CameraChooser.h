// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/CameraDiscovery.h"

#include <QDialog>

#include <optional>
#include <vector>

class QListWidget;
class QPushButton;

// Lists the connected cameras (volume label, mount point, free space) for the user to pick one
// when several are mounted. Open (or a double click) accepts, Quit rejects.
class CameraChooser : public QDialog {
public:
    explicit CameraChooser(std::vector<platform::MountedVolume> cameras, QWidget* parent = nullptr);

    // The camera picked; empty unless the dialog was accepted.
    std::optional<platform::MountedVolume> ChosenCamera() const;

    QListWidget* CameraList() const { return list; }
    QPushButton* OpenButton() const { return openButton; }
    QPushButton* QuitButton() const { return quitButton; }

    // One line per camera, as the list shows it.
    static QString Describe(const platform::MountedVolume& camera);

private:
    std::vector<platform::MountedVolume> cameras;
    QListWidget* list;
    QPushButton* openButton;
    QPushButton* quitButton;
};
