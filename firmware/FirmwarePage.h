// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "config/RecordOperations.h"
#include "firmware/ScratchFolder.h"
#include "firmware/TransferProgress.h"
#include "firmware/UpdateList.h"
#include "firmware/UpdateSource.h"
#include "platform/forms/Form.h"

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
// its release notes, downloads the image with progress and Cancel to a private folder on this
// PC, checks its digests and puts it on the camera drive as "ActionCamera.bin" (a part file of
// its own that becomes the image once read back); at Install it records the new version in the
// camera's version record (group 2) through the settings model. Both card steps run under the
// camera's write lock, and Install checks the image again under it, so the record always names
// the image the card holds, whatever another writer did in between. The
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
    // and so the unfinished download's image goes with its private folder. A finished image stays.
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
    bool FetchFirmware(const ScratchFolder& download);
    void OfferNewerVersion();
    void ShowTrust();
    // Puts the downloaded `image` on the card once its digests match, under the write lock.
    std::optional<FirmwareProblem> PlaceImage(const std::filesystem::path& image);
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
