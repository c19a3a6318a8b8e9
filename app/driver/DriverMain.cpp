// SPDX-License-Identifier: GPL-3.0-or-later
// action-companion-driver [--firmware-server URL] DRIVE: runs the whole program on the camera
// drive folder DRIVE and takes its commands, one per line, from standard input (see
// docs/driver.md). URL replaces the firmware page's server.

#include "app/CommandLine.h"
#include "app/CompanionApp.h"
#include "app/MessageBoxes.h"
#include "app/driver/Driver.h"
#include "firmware/FirmwareServer.h"
#include "i18n/ProgramTexts.h"
#include "platform/InstanceLock.h"
#include "platform/desktop/Fonts.h"
#include "widgets/AccessibleControls.h"

#include <QApplication>
#include <QMetaObject>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <semaphore>
#include <string>
#include <thread>
#include <vector>

namespace {

// Lines are handed to the user-interface thread one at a time: the next is read only once the
// previous one has been answered, so every answer matches its command.
std::binary_semaphore answered{0};

void AnswerLine(const std::string& line) {
    std::cout << line << '\n' << std::flush;
    answered.release();
}

void EndAtOnce() {
    std::cout.flush();
    // No static destructor runs from here, so the lock files go by hand.
    platform::RemoveHeldLockFiles();
    std::_Exit(0);
}

} // namespace

int main(int argc, char** argv) {
    SetApplicationIdentity();
    const CommandLine options =
        ParseCommandLine(std::vector<std::string>(argv, argv + argc), CommandLineUse::Driver);
    if (!options.firmwareServer.empty() && !SetFirmwareServer(options.firmwareServer)) {
        std::cerr << "not an http or https server address: " << options.firmwareServer << "\n";
        return 2;
    }
    // DRIVE is opened as the camera folder even without "ActionConfig", so that scripts can see
    // what the program does then.
    std::error_code ignored;
    const std::filesystem::path drive = std::filesystem::absolute(*options.drive, ignored);
    if (!std::filesystem::is_directory(drive, ignored)) {
        std::cerr << "no such folder: " << options.drive->string() << "\n";
        return 1;
    }
    if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") &&
        !std::getenv("WAYLAND_DISPLAY"))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);

    QApplication application(argc, argv);
    platform::InstallFontSubstitutes();
    InstallAccessibleControls();
    platform::InstallWindowMessageBoxes();

    Driver driver(AnswerLine);
    std::thread reader([&driver] {
        for (std::string line; std::getline(std::cin, line);) {
            const bool quit = line == "quit";
            QMetaObject::invokeMethod(&driver, [&driver, line, quit] {
                if (quit) {
                    std::cout << "ok\n";
                    EndAtOnce();
                }
                driver.Execute(line);
            });
            answered.acquire();
        }
        // The end of the input ends the program as "quit" does.
        QMetaObject::invokeMethod(&driver, [] { EndAtOnce(); });
    });
    reader.detach();

    CompanionApp app;
    app.UseCameraFolder(drive.lexically_normal());
    app.InitInstance();
    driver.MarkEnded();
    return application.exec();
}
