// action-companion-driver [--firmware-server URL] DRIVE: runs the whole program on the camera
// drive folder DRIVE and takes its commands, one per line, from standard input (see
// docs/driver.md). URL replaces the firmware page's server.

#include "app/CVORN_UIApp.h"
#include "app/driver/Driver.h"
#include "firmware/FirmwareServer.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/MessageBoxes.h"
#include "widgets/AccessibleControls.h"

#include <QApplication>
#include <QMetaObject>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <semaphore>
#include <string>
#include <string_view>
#include <thread>
#include <unistd.h>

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
    std::_Exit(0);
}

} // namespace

int main(int argc, char** argv) {
    const bool serverGiven = argc == 4 && std::string_view(argv[1]) == "--firmware-server";
    if (argc != 2 && !serverGiven) {
        std::cerr << "usage: " << argv[0] << " [--firmware-server URL] DRIVE\n";
        return 2;
    }
    if (serverGiven && !SetFirmwareServer(argv[2])) {
        std::cerr << "not an http or https server address: " << argv[2] << "\n";
        return 2;
    }
    const char* drive = argv[argc - 1];
    if (::chdir(drive) != 0) {
        std::cerr << "cannot enter " << drive << "\n";
        return 1;
    }
    if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") &&
        !std::getenv("WAYLAND_DISPLAY"))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);

    QApplication application(argc, argv);
    platform::installFontSubstitutes();
    installAccessibleControls();
    platform::installWindowMessageBoxes();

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

    CVORN_UIApp app;
    app.InitInstance();
    driver.MarkEnded();
    return application.exec();
}
