// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CameraTitle.h"

// Titles the window with the volume label or, failing that, the last part of the folder's path; a
// bare root such as "/" has none and is shown whole.
QString CameraWindowTitle(const std::filesystem::path& cameraFolder, const std::string& label) {
    std::string name = label;
    if (name.empty()) {
        std::filesystem::path folder = cameraFolder.lexically_normal();
        if (folder.filename().empty() && folder.has_parent_path() && folder != folder.root_path())
            folder = folder.parent_path(); // "/media/u/CAM/" names CAM
        name = folder.filename().empty() ? folder.string() : folder.filename().string();
    }
    return QString::fromStdString(name) + QStringLiteral(" \u2014 Action");
}
