#include "firmware/CheckDlg.h"

#include "config/CFileClass.h"
#include "firmware/DownloadWorker.h"
#include "firmware/FileDigest.h"
#include "firmware/FirmwareImage.h"
#include "firmware/FirmwareServer.h"
#include "firmware/NotesLayout.h"
#include "firmware/VersionOrder.h"
#include "i18n/ProgramTexts.h"
#include "i18n/TextLookup.h"
#include "platform/SafeFile.h"
#include "resources/Artwork.h"
#include "resources/dialogs/FirmwarePage.h"
#include "widgets/ControlDescriptions.h"
#include "widgets/PageSkin.h"

#include <QMetaObject>

#include <iterator>

CheckDlg* theFirmwarePage = nullptr;

namespace {
constexpr const char* updateListFile = "TempUpdate.txt";
// The update list is a few lines; anything larger is not one, and a check that has not ended
// after half a minute never will.
constexpr TransferLimits updateListLimits{.maxBytes = 1024 * 1024,
                                          .deadline = std::chrono::seconds(30)};
// Far beyond any image of this camera, and well below a card's size.
constexpr TransferLimits imageLimits{.maxBytes = 256 * 1024 * 1024};

// The text of `key`, empty when the language file can't be read (the camera drive going away).
std::string TextOrNothing(const char* key) {
    try {
        return LoadText(key);
    } catch (...) {
        return {};
    }
}

// Only our own leftover goes: a folder, FIFO or link of that name is not ours to remove.
void RemoveFile(const std::filesystem::path& file) {
    std::error_code ignored;
    if (std::filesystem::is_regular_file(std::filesystem::symlink_status(file, ignored)))
        std::filesystem::remove(file, ignored);
}
} // namespace

CheckDlg::CheckDlg(std::shared_ptr<CFileClass> cameraStore)
    : Dialog(FirmwarePage::Number), store(std::move(cameraStore)) {
    MapCommand(FirmwarePage::Check, [this] { OnCheckClicked(); });
    MapCommand(FirmwarePage::Download, [this] { OnDownloadClicked(); });
    MapCommand(FirmwarePage::Install, [this] { OnInstallClicked(); });
    MapCommand(FirmwarePage::Cancel, [this] { OnCancelClicked(); });
}

CheckDlg::~CheckDlg() {
    // The worker reports to this page: it must be gone before the page is.
    cancelRequested = 1;
    WaitForTransferEnd();
    if (theFirmwarePage == this)
        theFirmwarePage = nullptr;
}

void CheckDlg::DoDataExchange() {
    BindControl(FirmwarePage::Check, checkButton);
    BindControl(FirmwarePage::Download, downloadButton);
    BindControl(FirmwarePage::Cancel, cancelButton);
    BindControl(FirmwarePage::Status, statusBox);
    BindControl(FirmwarePage::Install, installButton);
    BindControl(FirmwarePage::Notes, notesBox);
}

bool CheckDlg::OnInitDialog() {
    info.owner = this;
    theFirmwarePage = this;
    background = PatternBrush(Bitmaps::LightTile);
    for (MyButton* button : {&checkButton, &downloadButton, &installButton, &cancelButton}) {
        button->SetImagesById(Bitmaps::ButtonSize, Bitmaps::ButtonSize);
        button->SizeToImage();
    }
    RefreshCheckCaption();
    downloadButton.hide();
    installButton.hide();
    cancelButton.hide();
    notesBox.hide();
    statusBox.hide();
    ReadVersionStrings(*store, localVersion);
    // The image belongs on the camera drive.
    info.programFolder = CameraFolder();
    info.updateUrl = UpdateListUrl();
    info.baseUrl = FirmwareFolderUrl();
    // Left by a download that was stopped before it could clean up.
    RemovePartFile(info.programFolder);
    return true;
}

void CheckDlg::RefreshCheckCaption() {
    ShowTemplateTexts(*this);
}

std::filesystem::path CheckDlg::ImageFile() const {
    return ::ImageFile(info.programFolder);
}

void CheckDlg::ShowProgress(const std::string& progressText) {
    const std::string text = TextOrNothing("MSG_DOWNLOADING") + "\n" + progressText;
    QMetaObject::invokeMethod(
        this, [this, text] { SetDlgItemText(FirmwarePage::Status, text); }, Qt::QueuedConnection);
}

void CheckDlg::ShowStatus(const char* key) {
    SetDlgItemText(FirmwarePage::Status, LoadText(key));
    statusBox.show();
}

void CheckDlg::OnCheckClicked() {
    SetDlgItemText(FirmwarePage::Status, LoadText("MSG_CHECKING"));
    cancelRequested = 0;
    statusBox.show();
    checkButton.hide();
    cancelButton.show();
    const bool fetched = FetchUpdateInfo();
    cancelButton.hide();
    if (!fetched && cancelRequested != 0) {
        // Stopped by the user: back to where the page started.
        statusBox.hide();
        checkButton.show();
        return;
    }
    // A version text that the version record can't hold is refused here, so Install never
    // meets one.
    if (!fetched || !IsStorableVersionText(info.version)) {
        ShowStatus("MSG_CHECKING_FAILED");
        checkButton.show();
        return;
    }
    serverVersion = info.version;
    if (!IsNewerVersion(serverVersion, localVersion.version)) {
        ShowStatus("MSG_RUN_LATEST_VERSION");
        checkButton.show();
        return;
    }
    OfferNewerVersion();
}

bool CheckDlg::FetchUpdateInfo() {
    info.version.clear();
    info.fileName.clear();
    info.digest.clear();
    info.notes.clear();
    info.notesCut = false;
    info.lineCount = 0;
    const std::filesystem::path updateList = info.programFolder / updateListFile;
    if (RunTransfer(info.updateUrl, updateList, info.owner, updateListLimits) < 0) {
        RemoveFile(updateList);
        return false;
    }
    std::string list;
    const bool read = static_cast<bool>(platform::readWholeFile(updateList, list));
    RemoveFile(updateList);
    if (!read)
        return false;
    ParseUpdateList(list, info);
    return true;
}

void CheckDlg::OfferNewerVersion() {
    statusBox.hide();
    SetDlgItemText(FirmwarePage::Notes,
                   NotesText(info.notes, LoadText("MSG_NEW_FIRMWARE_VERSION_DETECTED")));
    const QRect notesPlace =
        NotesBoxPlace(WidestNotesLine(info.notes), static_cast<int>(info.notes.size()));
    notesBox.setGeometry(notesPlace);
    notesBox.show();
    downloadButton.move(DownloadButtonPlace(notesPlace, downloadButton.width()));
    downloadButton.show();
    checkButton.hide();
}

void CheckDlg::OnDownloadClicked() {
    ShowStatus("MSG_DOWNLOADING");
    downloadButton.hide();
    notesBox.hide();
    cancelButton.show();
    const bool fetched = FetchFirmware();
    cancelButton.hide();
    // Only a complete image with the listed digest replaces the one on the drive.
    if (fetched && FileDigestHex(PartFile(info.programFolder)) == info.digest &&
        MovePartFileToImage(info.programFolder)) {
        ShowStatus("MSG_DOWNLOAD_COMPLETED");
        installButton.show();
        return;
    }
    RemovePartFile(info.programFolder);
    ShowStatus(fetched || cancelRequested == 0 ? "MSG_DOWNLOAD_FAILED" : "MSG_DOWNLOAD_CANCELED");
    checkButton.show();
}

bool CheckDlg::FetchFirmware() {
    const std::string url = ImageUrl(info.baseUrl, info.fileName);
    return !url.empty() &&
           RunTransfer(url, PartFile(info.programFolder), info.owner, imageLimits) >= 0;
}

void CheckDlg::OnInstallClicked() {
    installButton.hide();
    localVersion = {serverVersion, imageFileName};
    WriteVersionStrings(localVersion, *store);
    ShowStatus("MSG_UPDATE_COMPLETED_SUCCESSFULLY");
    checkButton.show();
}

// Runs inside the wait of Check or Download, whose handler goes on once the transfer has seen
// the stop and cleans up after it.
void CheckDlg::OnCancelClicked() {
    cancelRequested = 1;
    cancelButton.hide();
}

platform::ControlColors CheckDlg::OnCtlColor(QWidget* control) {
    platform::ControlColors colors = Dialog::OnCtlColor(control);
    if (control == this) {
        colors.brush = background;
    } else if (control == &statusBox || control == &notesBox) {
        colors.brush = background;
        colors.textBackground = QColor(246, 246, 247);
    }
    return colors;
}

void FirmwarePageCleanup() {
    CheckDlg* page = theFirmwarePage;
    if (!page)
        return;
    page->cancelRequested = 1;
    // The transfer stops at its next report; once it has, no thread outlives the window and
    // nothing writes the part file after it is removed.
    WaitForTransferEnd();
    RemovePartFile(page->info.programFolder);
}
