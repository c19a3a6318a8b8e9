// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CompanionApp.h"

#include "app/LaterStart.h"
#include "app/MainWindow.h"
#include "app/RunningCopyMessage.h"

#include "i18n/LanguageFiles.h"
#include "i18n/ProgramTexts.h"
#include "platform/InstanceLock.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QWidget>

#include <filesystem>
#include <string>

namespace {

constexpr const char* cameraInUseText =
    "Another copy of the program is already working with this camera. Close it first.";
const std::string cameraLockUnusableText =
    "Whether another copy of the program is working with this camera can't be checked, so it "
    "is not opened: its lock file is not a regular file this user can open. Remove it, or ask "
    "its owner to: ";

} // namespace

CompanionApp::CompanionApp() = default;
CompanionApp::~CompanionApp() = default;

bool CompanionApp::TakeInstanceLock() {
    if (!instanceLock) {
        instanceLock = platform::AcquireInstanceLock("Instance");
        if (*instanceLock == platform::InstanceLockResult::Acquired)
            laterStarts = std::make_unique<LaterStartListener>(
                [this](const std::optional<std::filesystem::path>& folder) {
                    TakeLaterStart(folder);
                });
    }
    return *instanceLock != platform::InstanceLockResult::AlreadyHeld;
}

bool CompanionApp::TakeCameraLock() {
    // A copy of another user or session on the same camera would drop this one's changes.
    switch (platform::AcquireCameraLock(cameraFolder)) {
    case platform::InstanceLockResult::AlreadyHeld:
        platform::ShowMessageBox(cameraInUseText, platform::applicationName);
        return false;
    case platform::InstanceLockResult::Unusable:
        platform::ShowMessageBox(cameraLockUnusableText +
                                     platform::CameraLockFile(cameraFolder).string() + ".",
                                 platform::applicationName);
        return false;
    case platform::InstanceLockResult::Acquired:
    case platform::InstanceLockResult::Unavailable:
        break;
    }
    return true;
}

void CompanionApp::TakeLaterStart(const std::optional<std::filesystem::path>& folder) {
    if (mainWindow && mainWindow->isVisible()) {
        mainWindow->TakeLaterStart(folder);
        return;
    }
    // Before the main window: the camera chooser or the window that waits for a camera.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            BringToFront(*window);
}

void CompanionApp::PrepareCameraFolder() {
    // The settings file is hidden as it is read; a first start's language files wait until the
    // window has shown itself.
    ChooseLanguageAtStart(cameraFolder, settingsTemplateResource);
}

bool CompanionApp::InitInstance() {
    // Both locks come first: a copy that is refused must not have written anything anywhere.
    if (!TakeInstanceLock()) {
        foundRunningCopy = true;
        if (!HandToRunningCopy(cameraFolder.empty() ? std::nullopt : std::optional(cameraFolder)))
            TellCopyIsRunning();
        return false;
    }
    for (;;) {
        if (!TakeCameraLock())
            return false;
        startUpTexts.emplace();
        PrepareCameraFolder();
        RunMainWindow();
        startUpTexts.reset();
        // Whatever a first start left waiting belongs on this camera, however the window ended.
        WritePendingLanguageFiles();
        // The window closed for another camera (Ctrl+O): the lock and every file go with it.
        const auto next = mainWindow ? mainWindow->NextCamera() : std::nullopt;
        if (!next)
            return false;
        mainWindow.reset();
        platform::ReleaseCameraLock();
        cameraFolder = *next;
    }
}

void CompanionApp::RunMainWindow() {
    mainWindow = std::make_unique<MainWindow>(cameraFolder);
    // The first start's language files are written once the window shows, outside the batch.
    startUpTexts.reset();
    mainWindow->Run();
}
