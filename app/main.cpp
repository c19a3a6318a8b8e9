// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CameraChoice.h"
#include "app/CommandLine.h"
#include "app/CompanionApp.h"
#include "app/LaterStart.h"
#include "app/MessageBoxes.h"
#include "app/RunningCopyMessage.h"
#include "app/WindowSystemStart.h"
#include "platform/MessageBox.h"
#include "platform/StandardError.h"
#include "platform/desktop/Fonts.h"
#include "widgets/AccessibleControls.h"

#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

int main(int argc, char** argv) {
    SetApplicationIdentity();
    // --help and --version answer before any window system is needed, so they work without a
    // display.
    const CommandLine options =
        ParseCommandLine(std::vector<std::string>(argv, argv + argc), CommandLineUse::Program);

    // A folder that is no camera is told without a window, so also where there is no display.
    std::error_code ignored;
    const std::filesystem::path workingDirectory = std::filesystem::current_path(ignored);
    std::optional<platform::CameraSearch> given;
    if (options.drive) {
        given = platform::FindCamera(options.drive, workingDirectory);
        if (given->outcome == platform::CameraSearch::Outcome::NotACamera) {
            platform::SayOnStandardError("action-companion: " + given->error + '\n');
            return 1;
        }
    }

    const std::unique_ptr<QApplication> application = StartWindowSystem(argc, argv);
    platform::InstallFontSubstitutes();
    platform::InstallWindowMessageBoxes();
    InstallAccessibleControls();
    CompanionApp app;
    if (!app.TakeInstanceLock()) {
        // The running copy's window comes forward instead, offering the camera given, if any.
        const bool found = given && given->outcome == platform::CameraSearch::Outcome::Found;
        if (HandToRunningCopy(found ? std::optional(given->cameras.front().root) : std::nullopt))
            return 0;
        TellCopyIsRunning();
        return 1;
    }

    const CameraChoice choice =
        given ? ChooseCamera(std::move(*given)) : ChooseCamera(std::nullopt, workingDirectory);
    if (!choice.error.empty()) {
        platform::SayOnStandardError("action-companion: " + choice.error + '\n');
        return 1;
    }
    if (!choice.folder)
        return 0;

    app.UseCameraFolder(*choice.folder);
    try {
        app.InitInstance();
    } catch (const std::exception& error) {
        // Whatever a file on the card did, the user gets a message instead of an abort.
        platform::ShowMessageBox(std::string("The program had to stop: ") + error.what(),
                                 platform::applicationName);
        return 1;
    }
    return 0;
}
