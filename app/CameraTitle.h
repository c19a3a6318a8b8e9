// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <filesystem>
#include <string>

// The main window's title: the camera's volume label, or its folder's name when it has none, so
// that with several cameras mounted the user sees which one is open.
QString CameraWindowTitle(const std::filesystem::path& cameraFolder, const std::string& label);
