// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "config/RecordOperations.h"
#include "firmware/TransferProgress.h"
#include "firmware/UpdateList.h"
#include "firmware/UpdateSource.h"
#include "platform/ui/Form.h"

#include <QBrush>
#include <QWidget>

#include <filesystem>
#include <optional>
#include <string>

class PlainButton;
class SettingsModel;
class SkinnedNotesBox;
class SkinnedStatusLine;

// The firmware page: asks the firmware server for its update list, offers a newer version with
// its release notes, downloads "ActionCamera.bin" to the root of the camera drive with progress
// and Cancel (a part file of its own that becomes the image once its digests matched) and, at
// Install, records the new version in the camera's version record (group 2) through the settings
// model. Both steps hold the camera's write lock throughout, and Install first checks that the
// image is still the one downloaded, so no other writer's image or record comes in between. The
// server and the public key that update lists must be signed with come from the firmware
// settings file; a failure's status names its reason below the headline, and a line of its own
// says whether the offered list was signed or came unsigned (over plain HTTP).
class FirmwarePage : public QWidget, public TransferOwner {
public:
    // `model` is the owner of the camera's settings, kept by the page's owner for longer than the
    // page; the page goes inside `parent`, hidden until its owner shows it.
    FirmwarePage(SettingsModel& model, QWidget* parent);
    ~FirmwarePage() override;

    // Run by its owner when the program closes: stops a running transfer, waits for it to end
    // and removes the part file of an unfinished download. A finished image stays.
    void CleanUpOnClose();

    // Called by the download worker on its own thread: hands the status text to the
    // user-interface thread, which shows it when it next handles events.
    void ShowProgress(const std::string& progressText) override;

    // Sets the Check button's caption in the current language.
    void RefreshCheckCaption();

    // The firmware image on the camera drive.
    std::filesystem::path ImageFile() const;
    // The firmware version the camera's version record holds.
    VersionTexts LocalVersion() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* MakeControl(const platform::ControlTemplate& control);
    void ReadSource();
    void OnCheckClicked();
    void OnDownloadClicked();
    void OnInstallClicked();
    void OnCancelClicked();
    bool FetchUpdateInfo();
    bool FetchFirmware();
    void OfferNewerVersion();
    void ShowTrust();
    // The part file of the running download, empty when none runs.
    std::filesystem::path partFile;
    void SetStatusText(const std::string& text);
    void ShowStatus(const char* key);
    // The headline of `key` with the reason of `problem` below it.
    void ShowFailure(const char* key, const FirmwareProblem& problem);

    SettingsModel& model;
    QBrush background;
    platform::Form form;
    PlainButton& checkButton;
    PlainButton& downloadButton;
    PlainButton& installButton;
    PlainButton& cancelButton;
    SkinnedStatusLine& statusBox;
    SkinnedNotesBox& notesBox;
    QWidget& trustLine;
    std::string serverVersion;
    FirmwareInfo info;
    FirmwareSource source;
    // A server address or key in the settings file that can't be used: every check fails with it.
    std::optional<FirmwareProblem> sourceProblem;
    ListTrust trust;
    std::optional<FirmwareProblem> problem;
};
