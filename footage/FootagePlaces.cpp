// SPDX-License-Identifier: GPL-3.0-or-later
#include "footage/FootagePlaces.h"

#include "platform/ConfigFolder.h"

#include <QSettings>
#include <QStandardPaths>
#include <QString>

namespace fs = std::filesystem;

namespace footage {
namespace {

// Works out where imported footage, the settings about it and the import catalogue live. A
// destination stored under this ini key wins over the default below the user's videos folder;
// StoreDestination writes the key and ConfiguredDestination reads it back. Nothing is kept between
// calls, so a newly stored destination counts from the next call on.
constexpr auto destinationKey = "Import/Destination";

fs::path FromQt(const QString& path) {
    return fs::path(path.toStdString());
}

} // namespace

fs::path DefaultDestination() {
    // Qt reads XDG_VIDEOS_DIR from user-dirs.dirs and falls back to ~/Videos itself.
    const QString videos = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    return FromQt(videos) / "Action Companion";
}

fs::path FootageSettingsFile() {
    const fs::path folder = platform::ProgramConfigFolder();
    // An empty config folder stays empty: appending to it would give a bare "footage.ini" relative
    // to the working directory.
    return folder.empty() ? folder : folder / "footage.ini";
}

fs::path ConfiguredDestination() {
    const fs::path file = FootageSettingsFile();
    if (!file.empty() && fs::exists(file)) {
        const QSettings settings(QString::fromStdString(file.string()), QSettings::IniFormat);
        const QString folder = settings.value(destinationKey).toString();
        // A missing key reads as an empty string too, so both cases fall through to the default.
        if (!folder.isEmpty())
            return FromQt(folder);
    }
    return DefaultDestination();
}

fs::path DestinationToUse(std::string& error) {
    const fs::path configured = ConfiguredDestination();
    // The program's own folder is made; a folder the user named must be there already.
    if (configured == DefaultDestination()) {
        // The error_code overload reports failure without throwing; a folder that already exists
        // is no error.
        std::error_code made;
        fs::create_directories(configured, made);
        if (made) {
            error = "can't make " + configured.string() + ": " + made.message();
            return {};
        }
    }
    return configured;
}

bool StoreDestination(const fs::path& folder) {
    const fs::path file = FootageSettingsFile();
    if (file.empty())
        return false;
    QSettings settings(QString::fromStdString(file.string()), QSettings::IniFormat);
    settings.setValue(destinationKey, QString::fromStdString(folder.string()));
    // setValue only changes the settings in memory; sync writes them out, so status tells of a
    // failed write only after it.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

fs::path CatalogueFile() {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return FromQt(data) / "action-companion" / "footage.sqlite";
}

} // namespace footage
