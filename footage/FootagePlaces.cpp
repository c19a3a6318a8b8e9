// SPDX-License-Identifier: GPL-3.0-or-later
#include "footage/FootagePlaces.h"

#include "platform/ConfigFolder.h"

#include <QSettings>
#include <QStandardPaths>
#include <QString>

namespace fs = std::filesystem;

namespace footage {
namespace {

constexpr auto destinationKey = "Import/Destination";

fs::path fromQt(const QString& path) {
    return fs::path(path.toStdString());
}

} // namespace

fs::path defaultDestination() {
    // Qt reads XDG_VIDEOS_DIR from user-dirs.dirs and falls back to ~/Videos itself.
    const QString videos = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    return fromQt(videos) / "Action Companion";
}

fs::path footageSettingsFile() {
    const fs::path folder = platform::programConfigFolder();
    return folder.empty() ? folder : folder / "footage.ini";
}

fs::path configuredDestination() {
    const fs::path file = footageSettingsFile();
    if (!file.empty() && fs::exists(file)) {
        const QSettings settings(QString::fromStdString(file.string()), QSettings::IniFormat);
        const QString folder = settings.value(destinationKey).toString();
        if (!folder.isEmpty())
            return fromQt(folder);
    }
    return defaultDestination();
}

fs::path destinationToUse(std::string& error) {
    const fs::path configured = configuredDestination();
    // The program's own folder is made; a folder the user named must be there already.
    if (configured == defaultDestination()) {
        std::error_code made;
        fs::create_directories(configured, made);
        if (made) {
            error = "can't make " + configured.string() + ": " + made.message();
            return {};
        }
    }
    return configured;
}

bool storeDestination(const fs::path& folder) {
    const fs::path file = footageSettingsFile();
    if (file.empty())
        return false;
    QSettings settings(QString::fromStdString(file.string()), QSettings::IniFormat);
    settings.setValue(destinationKey, QString::fromStdString(folder.string()));
    settings.sync();
    return settings.status() == QSettings::NoError;
}

fs::path catalogueFile() {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return fromQt(data) / "action-companion" / "footage.sqlite";
}

} // namespace footage
