// SPDX-License-Identifier: GPL-3.0-or-later
// A firmware page in a process of its own, for a test to kill in the middle of a download: run
// in a prepared camera drive with the firmware server's address, it clicks Check, then download,
// and waits for the transfer for as long as the server keeps it going.

#include "config/ActionConfigFile.h"
#include "firmware/FirmwarePage.h"
#include "firmware/FirmwareServer.h"
#include "i18n/LanguageFiles.h"
#include "i18n/ProgramTexts.h"
#include "pages/SettingsModel.h"

#include <QAbstractButton>
#include <QApplication>

#include <filesystem>

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc != 2 || !SetFirmwareServer(argv[1]))
        return 2;
    const std::filesystem::path camera = std::filesystem::current_path();
    InitLanguage(camera, "English");
    SettingsModel model(std::make_shared<ActionConfigFile>(), camera);
    FirmwarePage page(model, nullptr);
    for (const char* button : {"Check", "Download"})
        page.findChild<QAbstractButton*>(QString::fromLatin1(button))->click();
    return 0;
}
