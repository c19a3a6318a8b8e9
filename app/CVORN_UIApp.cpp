// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CVORN_UIApp.h"

#include "app/CVORN_UIDlg.h"
#include "app/RunningCopyMessage.h"

#include "i18n/LanguageFiles.h"
#include "i18n/ProgramTexts.h"
#include "platform/FileSystem.h"
#include "platform/InstanceLock.h"
#include "platform/MessageBox.h"

#include <filesystem>

namespace {

constexpr int settingsTemplateResource = 282;
constexpr const char* cameraInUseText =
    "Another copy of the program is already working with this camera. Close it first.";

} // namespace

CVORN_UIApp::CVORN_UIApp() = default;
CVORN_UIApp::~CVORN_UIApp() = default;

bool CVORN_UIApp::TakeInstanceLock() {
    if (!instanceLock)
        instanceLock = platform::acquireInstanceLock("Instance");
    return *instanceLock != platform::InstanceLockResult::AlreadyHeld;
}

void CVORN_UIApp::PrepareCameraFolder() {
    SetCameraFolder(cameraFolder);
    SetWorkFolder((cameraFolder / "").string());
    SetSettingFilePath((cameraFolder / "setting.ini").string());

    // Hiding first means a settings file written below stays visible until the next start.
    platform::setHiddenAttribute(SettingFilePath());
    std::error_code ignored;
    if (!std::filesystem::exists(SettingFilePath(), ignored))
        WriteResourceFile(settingsTemplateResource, SettingFilePath());

    InitLanguage("");
}

bool CVORN_UIApp::InitInstance() {
    PrepareCameraFolder();

    if (!TakeInstanceLock()) {
        foundRunningCopy = true;
        TellCopyIsRunning();
        return false;
    }

    for (;;) {
        // A copy of another user or session on the same camera would drop this one's changes.
        if (platform::acquireCameraLock(WorkFolder()) ==
            platform::InstanceLockResult::AlreadyHeld) {
            platform::showMessageBox(cameraInUseText, platform::applicationName);
            return false;
        }
        RunMainWindow();
        // The window closed for another camera (Ctrl+O): the lock and every file go with it.
        const auto next = mainWindow ? mainWindow->NextCamera() : std::nullopt;
        if (!next)
            return false;
        platform::Dialog::SetMainWindow(nullptr);
        mainWindow.reset();
        platform::releaseCameraLock();
        cameraFolder = *next;
        PrepareCameraFolder();
    }
}

void CVORN_UIApp::RunMainWindow() {
    mainWindow = std::make_unique<CVORN_UIDlg>();
    platform::Dialog::SetMainWindow(mainWindow.get());
    mainWindow->DoModal();
}
