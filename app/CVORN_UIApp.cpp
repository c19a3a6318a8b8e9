#include "app/CVORN_UIApp.h"

#include "app/CVORN_UIDlg.h"
#include "app/RunningCopyMessage.h"

#include "i18n/LanguageFiles.h"
#include "i18n/ProgramTexts.h"
#include "platform/FileSystem.h"

#include <filesystem>

namespace {

constexpr int settingsTemplateResource = 282;

} // namespace

CVORN_UIApp::CVORN_UIApp() = default;
CVORN_UIApp::~CVORN_UIApp() = default;

bool CVORN_UIApp::TakeInstanceLock() {
    if (!instanceLock)
        instanceLock = platform::acquireInstanceLock("Instance");
    return *instanceLock != platform::InstanceLockResult::AlreadyHeld;
}

bool CVORN_UIApp::InitInstance() {
    SetCameraFolder(cameraFolder);
    SetWorkFolder((cameraFolder / "").string());
    SetSettingFilePath((cameraFolder / "setting.ini").string());

    // Hiding first means a settings file written below stays visible until the next start.
    platform::setHiddenAttribute(SettingFilePath());
    std::error_code ignored;
    if (!std::filesystem::exists(SettingFilePath(), ignored))
        WriteResourceFile(settingsTemplateResource, SettingFilePath());

    InitLanguage("");

    if (!TakeInstanceLock()) {
        foundRunningCopy = true;
        TellCopyIsRunning();
        return false;
    }

    RunMainWindow();
    return false;
}

void CVORN_UIApp::RunMainWindow() {
    mainWindow = std::make_unique<CVORN_UIDlg>();
    platform::Dialog::SetMainWindow(mainWindow.get());
    mainWindow->DoModal();
}
