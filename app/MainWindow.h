// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pages/MainWindowLink.h"
#include "platform/forms/Form.h"
#include "platform/forms/WindowMakers.h"

#include <QBrush>
#include <QWidget>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

class ConfirmedList;
class QEventLoop;
class FirmwarePage;
class QComboBox;
class SettingsHost;
class SettingsModel;
class SkinnedButton;
class StaticControl;

namespace platform {
class ConnectionWatch;
} // namespace platform

// The program's only top-level window: header, language list and the settings host page. It
// ends the program once the camera's card is gone (platform::ConnectionWatch) and shows other
// programs' changes of "ActionConfig"; when it ends it stores the shown language in the camera.
// Its run is the program's interactive life.
class MainWindow : public QWidget, public MainWindowLink {
public:
    // The window on the camera drive whose root is `cameraFolder`, an absolute path.
    explicit MainWindow(std::filesystem::path cameraFolder);
    ~MainWindow() override;

    // Switches every page to the named language.
    void ChangeLanguage(const std::string& languageName) override;
    void ShowLanguage(const std::string& languageName) override;
    void ShowLanguageInList(int index) override;
    void NoteClockChanged() override { clockChanged = 1; }
    QComboBox* LanguageList() const;
    // The firmware page, made when it is first shown or asked for.
    FirmwarePage* Firmware();
    SettingsHost* Settings() const { return settingPage.get(); }
    const platform::Form& TheForm() const { return form; }

    // The camera the user chose to switch to (Ctrl+O); the window has closed for it.
    const std::optional<std::filesystem::path>& NextCamera() const { return nextCamera; }

    // Shows the window and returns once it has ended.
    void Run();
    // Ends the window as its close button does: through the closing sequence and its warning.
    void Close();
    // Ends the window at once: the shown language is stored and the window hides.
    void End();
    // The program was started again: the window comes to the front and, given another camera,
    // offers to switch to it (closing as Ctrl+O's choice does).
    void TakeLaterStart(const std::optional<std::filesystem::path>& folder);

    int clockChanged = 0;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Decodes the header picture into its control, once the window has painted.
    void ShowHeaderPicture();
    QWidget* MakeControl(const platform::ControlTemplate& control);
    bool SetUp();
    void FitLanguageList();
    // A screen reader hears what the list is for, in the current language.
    void NameLanguageList();
    // The focus starts on the tab of the page shown, where no key changes the camera.
    void FocusShownTab();
    void BrowseFiles();
    void ImportFootage();
    void ShowSettingsPage();
    void ShowFirmwarePage();
    void OnLanguageListChanged();
    // Shows the camera language another program stored as if it had been picked here.
    void FollowCardLanguage();
    void StoreLanguage();
    // Ctrl+O: the camera chooser; another camera chosen closes this window as Close does.
    void ChooseAnotherCamera();

    QBrush background;
    ConfirmedList* languageList = nullptr;
    int shownPage = 0;
    bool painted = false;
    bool ended = false;
    bool cardGone = false;
    QEventLoop* running = nullptr;
    std::unique_ptr<platform::ConnectionWatch> connectionWatch;
    // Made before the pages that show it and gone after them.
    std::unique_ptr<SettingsModel> model;
    std::unique_ptr<SettingsHost> settingPage;
    std::unique_ptr<FirmwarePage> firmwarePage;
    std::unique_ptr<platform::WindowMaker> firmwareMaker;
    StaticControl* pictureControl = nullptr;
    std::optional<std::filesystem::path> nextCamera;
    std::filesystem::path cameraFolder;
    platform::Form form;
};
