// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pages/MainWindowLink.h"
#include "platform/ui/Dialog.h"
#include "widgets/ConfirmedList.h"
#include "widgets/SkinnedButton.h"

#include <QIcon>
#include <QPixmap>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

class FirmwarePage;
class QComboBox;
class SettingsHost;
class SettingsModel;

namespace platform {
class StaticControl;
}

// The program's only top-level window: header, language list and the settings host page. It
// watches the camera connection every 100 ms and ends the program once "ActionConfig" can no
// longer be opened; when it is destroyed it stores the shown language in the camera.
class MainWindow : public platform::Dialog, public MainWindowLink {
public:
    MainWindow();
    ~MainWindow() override;

    // Switches every page to the named language.
    void ChangeLanguage(const std::string& languageName) override;
    void ShowLanguageInList(int index) override;
    void NoteClockChanged() override { clockChanged = 1; }
    QComboBox* LanguageList() const;
    FirmwarePage* Firmware() const { return firmwarePage.get(); }

    void DestroyWindow() override;

    // The camera the user chose to switch to (Ctrl+O); the window has closed for it.
    const std::optional<std::filesystem::path>& NextCamera() const { return nextCamera; }

    int clockChanged = 0;

protected:
    void DoDataExchange() override;
    bool OnInitDialog() override;
    void OnClose() override;
    void OnTimer(int timerId) override;
    platform::ControlColors OnCtlColor(QWidget* control) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool PreparePicture(const std::string& pictureFile);
    void FitLanguageList();
    // A screen reader hears what the list is for, in the current language.
    void NameLanguageList();
    // The focus starts on the first tab, where no arrow key changes the camera.
    void FocusFirstTab();
    void BrowseFiles();
    void ShowSettingsPage();
    void ShowFirmwarePage();
    void OnLanguageListChanged();
    void StoreLanguage();
    // Ctrl+O: the camera chooser; another camera chosen closes this window as Close does.
    void ChooseAnotherCamera();

    QIcon icon;
    QBrush background;
    SkinnedButton browseButton, settingButton, firmwareButton, webButton, cloudButton, socialButton,
        socialButton2;
    ConfirmedList languageList;
    QPixmap pictureBitmap;
    int shownPage = 0;
    int watchTicks = 0;
    // Made before the pages that show it and gone after them.
    std::unique_ptr<SettingsModel> model;
    std::unique_ptr<SettingsHost> settingPage;
    std::unique_ptr<FirmwarePage> firmwarePage;
    platform::StaticControl* pictureControl = nullptr;
    std::optional<std::filesystem::path> nextCamera;
};
