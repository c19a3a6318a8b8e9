// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/Shell.h"

#include <QDesktopServices>
#include <QUrl>

namespace platform {

// Wraps the path as a local file URL for Qt's opener, whose result is dropped.
void OpenFolderInFileManager(const std::string& folder) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(folder)));
}

} // namespace platform
