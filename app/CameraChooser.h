// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/CameraDiscovery.h"

#include <QDialog>

#include <optional>
#include <string>
#include <vector>

class QListWidget;
class QPushButton;

// Lists the connected cameras (volume label, mount point, free space) for the user to pick one
// when several are mounted, or to switch camera from the main window, in the desktop's language.
// Open (or a double click) accepts; Quit (Cancel when switching) rejects.
class CameraChooser : public QDialog {
public:
    enum class Purpose { Start, Switch };

    explicit CameraChooser(std::vector<platform::MountedVolume> cameras, QWidget* parent = nullptr,
                           Purpose purpose = Purpose::Start);

    // The camera picked; empty unless the dialog was accepted.
    std::optional<platform::MountedVolume> ChosenCamera() const;

    QListWidget* CameraList() const { return list; }
    QPushButton* OpenButton() const { return openButton; }
    QPushButton* QuitButton() const { return quitButton; }

    // One line per camera, as the list shows it in `language`.
    static QString Describe(const platform::MountedVolume& camera,
                            const std::string& language = "English");

private:
    std::vector<platform::MountedVolume> cameras;
    QListWidget* list;
    QPushButton* openButton;
    QPushButton* quitButton;
};
