// SPDX-License-Identifier: GPL-3.0-or-later
#include "firmware/FirmwarePage.h"

#include "config/SaveFailureText.h"
#include "firmware/DownloadWorker.h"
#include "firmware/FirmwareHistory.h"
#include "firmware/FirmwareImage.h"
#include "firmware/FirmwareServer.h"
#include "firmware/ImageOnCard.h"
#include "firmware/NotesLayout.h"
#include "firmware/VersionOrder.h"
#include "i18n/ProgramTexts.h"
#include "i18n/TextLookup.h"
#include "pages/SettingsModel.h"
#include "platform/CameraWriteLock.h"
#include "platform/MessageBox.h"
#include "resources/Artwork.h"
#include "resources/dialogs/FirmwarePageTable.h"
#include "widgets/ControlDescriptions.h"
#include "widgets/ControlMakers.h"
#include "widgets/ControlText.h"
#include "widgets/PageSkin.h"
#include "widgets/PlainButton.h"
#include "widgets/SkinnedEdit.h"

#include <QMetaObject>
#include <QPaintEvent>
#include <QPainter>

namespace {
// Far beyond any image of this camera, and well below a card's size.
constexpr TransferLimits imageLimits{.maxBytes = 256 * 1024 * 1024};

// The status and notes boxes show their text on a light strip over the page's tile.
const QColor boxTextBackground(246, 246, 247);

// The text of `key`, empty when the language file can't be read (the camera drive going away).
std::string TextOrNothing(const char* key) {
    try {
        return LoadText(key);
    } catch (...) {
        return {};
    }
}

template <class Widget> Widget& ControlOf(const platform::Form& form, std::string_view name) {
    return *form.ControlAs<Widget>(name);
}

} // namespace

FirmwarePage::FirmwarePage(SettingsModel& settings, QWidget* parent)
    : model(settings), background(PatternBrush(Bitmaps::LightTile)),
      form(*this, dialogs::FirmwarePage::Template,
           ControlsOfKind(
               *this,
               [this](const platform::ControlTemplate& control) { return MakeControl(control); })),
      checkButton(ControlOf<PlainButton>(form, "Check")),
      downloadButton(ControlOf<PlainButton>(form, "Download")),
      installButton(ControlOf<PlainButton>(form, "Install")),
      cancelButton(ControlOf<PlainButton>(form, "Cancel")),
      statusBox(ControlOf<SkinnedStatusLine>(form, "Status")),
      notesBox(ControlOf<SkinnedNotesBox>(form, "Notes")), trustLine(*form.Control("Trust")) {
    form.Place(parent);
    setVisible(dialogs::FirmwarePage::Template.visible);
    info.owner = this;
    for (PlainButton* button : {&checkButton, &downloadButton, &installButton, &cancelButton}) {
        button->SetBackdrop(background);
        button->SetImagesById(Bitmaps::ButtonSize, Bitmaps::ButtonSize);
        button->SizeToImage();
    }
    ControlColors boxLook;
    boxLook.brush = background;
    boxLook.textColor = palette().text().color();
    boxLook.textBackground = boxTextBackground;
    statusBox.SetLook(boxLook);
    notesBox.SetLook(boxLook);
    RefreshCheckCaption();
    downloadButton.hide();
    installButton.hide();
    cancelButton.hide();
    notesBox.hide();
    statusBox.hide();
    trustLine.hide();
    connect(&checkButton, &QAbstractButton::clicked, this, &FirmwarePage::OnCheckClicked);
    connect(&downloadButton, &QAbstractButton::clicked, this, &FirmwarePage::OnDownloadClicked);
    connect(&installButton, &QAbstractButton::clicked, this, &FirmwarePage::OnInstallClicked);
    connect(&cancelButton, &QAbstractButton::clicked, this, &FirmwarePage::OnCancelClicked);

    // The image belongs on the camera drive.
    info.programFolder = model.CameraFolder();
    ReadSource();
    // Left by a download that was stopped before it could clean up.
    RemoveLeftoverPartFiles(info.programFolder);
}

FirmwarePage::~FirmwarePage() {
    // The worker reports to this page: it must be gone before the page is.
    cancelRequested = 1;
    WaitForTransferEnd();
}

QWidget* FirmwarePage::MakeControl(const platform::ControlTemplate& control) {
    switch (control.kind) {
    case platform::ControlKind::Edit:
        return new SkinnedStatusLine(this);
    case platform::ControlKind::MultiLineEdit:
        return new SkinnedNotesBox(this);
    case platform::ControlKind::PushButton:
        return new PlainButton(this);
    default:
        return nullptr;
    }
}

void FirmwarePage::ReadSource() {
    // A server chosen for this run (the driver's) outranks the settings file's.
    const auto resolved = ResolveFirmwareSource(
        FirmwareServerChosen() ? std::optional(FirmwareServer()) : std::nullopt, std::nullopt,
        LoadFirmwareSettings());
    if (const auto* unusable = std::get_if<FirmwareProblem>(&resolved))
        sourceProblem = *unusable;
    else
        source = std::get<FirmwareSource>(resolved);
    info.updateUrl = UpdateListUrlOf(source.server.empty() ? FirmwareServer() : source.server);
    info.baseUrl = FirmwareFolderUrlOf(source.server.empty() ? FirmwareServer() : source.server);
}

void FirmwarePage::RefreshCheckCaption() {
    ShowTemplateTexts(form);
}

VersionTexts FirmwarePage::LocalVersion() const {
    return model.FirmwareVersion();
}

std::filesystem::path FirmwarePage::ImageFile() const {
    return ::ImageFile(info.programFolder);
}

void FirmwarePage::paintEvent(QPaintEvent* event) {
    PaintBackground(*this, *event, background);
}

void FirmwarePage::ShowProgress(const std::string& progressText) {
    const std::string text = TextOrNothing("MSG_DOWNLOADING") + "\n" + progressText;
    QMetaObject::invokeMethod(
        this, [this, text] { SetStatusText(text); }, Qt::QueuedConnection);
}

void FirmwarePage::SetStatusText(const std::string& text) {
    SetWindowText(&statusBox, text);
}

void FirmwarePage::ShowStatus(const char* key) {
    SetStatusText(LoadText(key));
    statusBox.show();
}

void FirmwarePage::ShowFailure(const char* key, const FirmwareProblem& reason) {
    std::string text = LoadText(key) + "\n" + LoadText(ProblemTextKey(reason.failure));
    if (!reason.detail.empty())
        text += "\n" + reason.detail;
    SetStatusText(text);
    statusBox.show();
}

void FirmwarePage::OnCheckClicked() {
    trustLine.hide();
    SetStatusText(LoadText("MSG_CHECKING"));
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
    if (!fetched) {
        ShowFailure("MSG_CHECKING_FAILED", *problem);
        checkButton.show();
        return;
    }
    serverVersion = info.version;
    const std::string newestHere =
        FirmwareHistory::Load()
            .NewestInstalled(FirmwareHistory::CameraName(info.programFolder))
            .value_or("");
    if (!IsOfferedVersion(serverVersion, LocalVersion().version, newestHere)) {
        ShowStatus("MSG_RUN_LATEST_VERSION");
        checkButton.show();
        return;
    }
    OfferNewerVersion();
}

bool FirmwarePage::FetchUpdateInfo() {
    problem.reset();
    trust = {};
    if (sourceProblem) {
        problem = sourceProblem;
        return false;
    }
    const Fetcher fetch = [this](const std::string& url, const std::filesystem::path& target,
                                 TransferLimits limits) {
        RunTransfer(url, target, info.owner, limits);
        return LastTransferReport();
    };
    // The list and its signature go through a private folder of this PC, never the card.
    const ScratchFolder scratch;
    if (scratch.Path().empty()) {
        problem =
            FirmwareProblem{FirmwareFailure::WriteFailed, "no temporary folder could be made"};
        return false;
    }
    auto fetched = FetchUpdateList(source, scratch.Path(), fetch, info);
    if (auto* failure = std::get_if<FirmwareProblem>(&fetched)) {
        problem = *failure;
        return false;
    }
    trust = std::get<ListTrust>(fetched);
    return true;
}

void FirmwarePage::ShowTrust() {
    // Who vouches for the list, in the signer's own words, or that nobody does.
    std::string text;
    if (trust.signedList)
        text = LoadText("MSG_SIGNED_UPDATE_LIST") + " " + trust.trustedComment;
    else
        text = LoadText(trust.plainHttp ? "MSG_UNSIGNED_PLAIN_HTTP" : "MSG_UNSIGNED_UPDATE_LIST");
    SetWindowText(&trustLine, text);
    trustLine.show();
}

void FirmwarePage::OfferNewerVersion() {
    statusBox.hide();
    const std::vector<std::string>& notes = info.notes;
    ShowTrust();
    SetWindowText(&notesBox, NotesText(notes, LoadText("MSG_NEW_FIRMWARE_VERSION_DETECTED")));
    const QRect notesPlace = NotesBoxPlace(WidestNotesLine(notes), static_cast<int>(notes.size()));
    notesBox.setGeometry(notesPlace);
    notesBox.show();
    downloadButton.move(DownloadButtonPlace(notesPlace, downloadButton.width()));
    downloadButton.show();
    checkButton.hide();
}

void FirmwarePage::OnDownloadClicked() {
    ShowStatus("MSG_DOWNLOADING");
    downloadButton.hide();
    notesBox.hide();
    cancelButton.show();
    // The image comes to a private folder on this PC first, so a slow or stopped transfer
    // leaves nothing on the card and holds no lock of it.
    const ScratchFolder download;
    const bool fetched = FetchFirmware(download);
    cancelButton.hide();
    if (fetched)
        problem = PlaceImage(download.Path() / imageFileName);
    if (fetched && !problem) {
        ShowStatus("MSG_DOWNLOAD_COMPLETED");
        installButton.show();
        return;
    }
    if (!fetched && cancelRequested != 0)
        ShowStatus("MSG_DOWNLOAD_CANCELED");
    else
        ShowFailure("MSG_DOWNLOAD_FAILED", *problem);
    checkButton.show();
}

std::optional<FirmwareProblem> FirmwarePage::PlaceImage(const std::filesystem::path& image) {
    if (auto mismatch = CheckImageDigest(image, info))
        return mismatch;
    // From the part file's first byte to the image in its place no other writer of this camera
    // runs, and none has put this version or a newer one there meanwhile.
    const platform::CameraWriteLock lock(info.programFolder);
    if (!lock.Held())
        return FirmwareProblem{FirmwareFailure::WriteFailed, lock.Error()};
    if (auto overtaken = CheckStillOffered(serverVersion, info.programFolder))
        return overtaken;
    const std::atomic<bool> neverStopped{false};
    return PutImageOnCard(image, info, info.programFolder, neverStopped);
}

bool FirmwarePage::FetchFirmware(const ScratchFolder& download) {
    const std::string url = ImageUrl(info.baseUrl, info.fileName);
    if (download.Path().empty()) {
        problem =
            FirmwareProblem{FirmwareFailure::WriteFailed, "no temporary folder could be made"};
        return false;
    }
    if (url.empty()) {
        problem = FirmwareProblem{FirmwareFailure::BadList, "it names no image file"};
        return false;
    }
    TransferLimits limits = imageLimits;
    limits.minimumRate = source.minimumRate;
    if (RunTransfer(url, download.Path() / imageFileName, info.owner, limits) >= 0)
        return true;
    problem = ProblemOfTransfer(LastTransferReport(), "the firmware image");
    return false;
}

void FirmwarePage::OnInstallClicked() {
    // The version record can't hold every text; a check refuses such a version before it is
    // offered, and one that got this far is refused here before anything changes.
    if (!IsStorableVersionText(serverVersion)) {
        platform::ShowMessageBox("Encountered an improper argument.", platform::applicationName);
        return;
    }
    installButton.hide();
    // The record must name the image the card holds: under the lock, checked again, no other
    // writer can have put its own there since.
    const platform::CameraWriteLock lock(info.programFolder);
    if (!lock.Held())
        problem = FirmwareProblem{FirmwareFailure::WriteFailed, lock.Error()};
    else
        problem = CheckImageDigest(ImageFile(), info);
    if (problem) {
        ShowFailure("MSG_DOWNLOAD_FAILED", *problem);
        checkButton.show();
        return;
    }
    const platform::FileResult written =
        model.WriteFirmwareVersion({serverVersion, imageFileName}, lock);
    if (!written) {
        // The new image is on the card and the card keeps its old version record: the status
        // says exactly that, and Install is offered again for when the card takes the write.
        SetStatusText(LoadText("MSG_IMAGE_WITHOUT_RECORD") + "\n" +
                      SaveFailureText(written.failure));
        statusBox.show();
        installButton.show();
        return;
    }
    FirmwareHistory::NoteInstalled(FirmwareHistory::CameraName(info.programFolder), serverVersion);
    trustLine.hide();
    ShowStatus("MSG_UPDATE_COMPLETED_SUCCESSFULLY");
    checkButton.show();
}

// Runs inside the wait of Check or Download, whose handler goes on once the transfer has seen
// the stop and cleans up after it.
void FirmwarePage::OnCancelClicked() {
    cancelRequested = 1;
    cancelButton.hide();
}

void FirmwarePage::CleanUpOnClose() {
    cancelRequested = 1;
    // The transfer stops at its next report; once it has, no thread outlives the window, and
    // the Download it ran in removes what it downloaded.
    WaitForTransferEnd();
}
