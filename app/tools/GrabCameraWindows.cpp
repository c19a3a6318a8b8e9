// SPDX-License-Identifier: GPL-3.0-or-later
// grab-camera-windows FOLDER: saves pictures of the camera chooser and of the "Connect your
// camera" window, as a user sees them, into FOLDER (docs/screenshots).

#include "app/CameraChooser.h"
#include "app/WaitingWindow.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>

#include <iostream>

namespace {

bool Save(QWidget& window, const QDir& folder, const QString& name) {
    window.show();
    QApplication::processEvents();
    return window.grab().save(folder.filePath(name));
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " FOLDER\n";
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));

    CameraChooser chooser({{"/media/anna/ACTIONCAM", "ACTIONCAM", 7'516'192'768},
                           {"/media/anna/ACTIONCAM1", "ACTIONCAM1", 29'527'900'160}});
    // Nothing is ever mounted here, so the window keeps waiting while it is drawn.
    WaitingWindow waiting([] { return std::vector<platform::MountedVolume>{}; });

    const bool saved = Save(chooser, folder, QStringLiteral("camera-chooser.png")) &&
                       Save(waiting, folder, QStringLiteral("waiting-for-camera.png"));
    return saved ? 0 : 1;
}
