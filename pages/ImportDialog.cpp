// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/ImportDialog.h"

#include "footage/Catalogue.h"
#include "footage/FootagePlaces.h"
#include "i18n/TextLookup.h"
#include "pages/OptionButtons.h"
#include "pages/PageLook.h"
#include "platform/desktop/Shell.h"
#include "resources/Artwork.h"
#include "resources/dialogs/ImportDialogTable.h"
#include "widgets/ControlDescriptions.h"
#include "widgets/ControlText.h"
#include "widgets/PageSkin.h"
#include "widgets/SkinnedButton.h"
#include "widgets/StaticControl.h"

#include <QFileDialog>
#include <QKeyEvent>
#include <QLocale>
#include <QMetaObject>
#include <QPaintEvent>
#include <QProgressBar>

namespace {

// Copies a camera card's footage into a folder on a worker thread and shows how far it has come.
// Start launches the thread; the worker sends its progress and its result back as queued calls, so
// that ShowProgress and Finish run on the window's thread and the worker touches no widget. The
// window stops an import through the atomic cancel flag, and the paths and label must not change
// while the worker reads them. Finish joins the thread, keeps the summary and picks the next
// buttons from it. Freeing the card takes the same path after a second press.
constexpr std::chrono::milliseconds shownEvery{200};
// The bar counts in KiB, so that a card of several hundred GiB fits its int.
constexpr std::uint64_t barUnit = 1024;

// The text of `key` with %1, %2, ... replaced by `values`, in one pass: a value (a path, a
// system's reason) may hold a "%" of its own.
std::string Filled(std::string_view key, const std::vector<std::string>& values) {
    const std::string text = LoadText(key);
    std::string filled;
    for (std::size_t at = 0; at < text.size(); ++at) {
        // "%2" gives '2' - '1' = 1, the second value. A character below '1' wraps round to a huge
        // number, so "%0" or "% " fails the range check and is kept as written.
        const std::size_t place = at + 1 < text.size() ? std::size_t(text[at + 1] - '1') : 9;
        if (text[at] == '%' && place < values.size()) {
            filled += values[place];
            ++at;
        } else {
            filled += text[at];
        }
    }
    return filled;
}

std::string_view ProblemKey(footage::ImportProblem problem) {
    using enum footage::ImportProblem;
    switch (problem) {
    case None:
        return {};
    case CardUnreadable:
        return "MSG_IMPORT_CARD_UNREADABLE";
    case NoDcim:
        return "MSG_IMPORT_NO_DCIM";
    case DcimNotAFolder:
        return "MSG_IMPORT_DCIM_LINK";
    case CardGone:
        return "MSG_IMPORT_CARD_GONE";
    case ImportRunning:
        return "MSG_IMPORT_RUNNING_ALREADY";
    case LockUnavailable:
        return "MSG_IMPORT_NO_LOCK";
    case CatalogueUnusable:
        return "MSG_IMPORT_CATALOGUE";
    case DestinationMissing:
        return "MSG_IMPORT_TO_MISSING";
    case DestinationNotAFolder:
        return "MSG_IMPORT_TO_NOT_FOLDER";
    case DestinationOnCard:
        return "MSG_IMPORT_TO_ON_CARD";
    case DestinationReadOnly:
        return "MSG_IMPORT_TO_READ_ONLY";
    case DestinationLacksRoom:
        return "MSG_IMPORT_TO_NO_ROOM";
    case DestinationFilled:
        return "MSG_IMPORT_TO_FILLED";
    case DestinationNotFlushed:
        return "MSG_IMPORT_TO_NOT_FLUSHED";
    }
    return {};
}

// Sizes as Qt writes them, in binary units: "4.00 MiB".
std::string ByteSize(std::uint64_t bytes) {
    return QLocale::c().formattedDataSize(static_cast<qint64>(bytes)).toStdString();
}

// Minutes and two-digit seconds; the minutes run on past an hour, so 3725 seconds give "62:05".
std::string Duration(std::uint64_t seconds) {
    const auto two = [](std::uint64_t number) {
        return (number < 10 ? "0" : "") + std::to_string(number);
    };
    return std::to_string(seconds / 60) + ":" + two(seconds % 60);
}

} // namespace

// The form is declared before the control pointers, so it exists when they are looked up in it;
// keep that order in the class.
ImportDialog::ImportDialog(std::filesystem::path camera, std::string cameraLabel,
                           std::filesystem::path target, QWidget* owner)
    : cameraFolder(std::move(camera)), label(std::move(cameraLabel)),
      destination(std::move(target)), background(PatternBrush(Bitmaps::LightTile)),
      labelFont(LabelFont()), form(*this, dialogs::ImportDialog::Template, SkinnedControls(*this)),
      progressBar(form.ControlAs<QProgressBar>("ImportProgress")),
      startButton(form.ControlAs<SkinnedButton>("ImportStart")),
      cancelButton(form.ControlAs<SkinnedButton>("ImportCancel")),
      openButton(form.ControlAs<SkinnedButton>("ImportOpen")),
      deleteButton(form.ControlAs<SkinnedButton>("ImportDelete")),
      chooseButton(form.ControlAs<SkinnedButton>("ImportChoose")) {
    form.Place(owner);
    for (SkinnedButton* button :
         {startButton, cancelButton, openButton, deleteButton, chooseButton})
        SkinPushButton(*button);
    for (const int id : ControlsWithRole(form, platform::ControlRole::Text))
        if (auto* text = dynamic_cast<StaticControl*>(form.ControlNumbered(id)))
            text->SetLook(LabelColors(background, labelFont));
    progressBar->setTextVisible(false);
    // A range of 0 to 0 would make Qt show a busy bar, so the idle bar gets one empty step.
    progressBar->setRange(0, 1);
    progressBar->setValue(0);
    connect(startButton, &SkinnedButton::clicked, this, [this] { Start(false); });
    connect(deleteButton, &SkinnedButton::clicked, this, [this] { AskOrDelete(); });
    connect(cancelButton, &SkinnedButton::clicked, this, &ImportDialog::reject);
    connect(chooseButton, &SkinnedButton::clicked, this, &ImportDialog::ChooseDestination);
    // The default picker; SetFolderPicker replaces it. A cancelled folder dialog gives an empty
    // string, thus the empty path that ChooseDestination takes as no choice.
    pickFolder = [this](const std::filesystem::path& current) {
        return std::filesystem::path(
            QFileDialog::getExistingDirectory(this,
                                              QString::fromStdString(LoadText("MSG_IMPORT_CHOOSE")),
                                              QString::fromStdString(current.string()))
                .toStdString());
    };
    connect(openButton, &SkinnedButton::clicked, this,
            [this] { platform::OpenFolderInFileManager(destination.string()); });
    RefreshTexts();
    setAccessibleName(QString::fromStdString(LoadText("IDC_IMPORT")));
    platform::OrderTabStops(*this);
    startButton->setFocus();
}

ImportDialog::~ImportDialog() {
    // The worker uses this object's members, so it has to end before they are destroyed;
    // destroying a joinable std::thread would also terminate the program.
    cancel = true;
    if (worker.joinable())
        worker.join();
}

void ImportDialog::RefreshTexts() {
    ShowTemplateTexts(form);
    SetWindowText(form.ControlNumbered(dialogs::ImportDialog::ImportFolder), destination.string());
}

void ImportDialog::SetStatus(const std::string& text) {
    SetWindowText(form.ControlNumbered(dialogs::ImportDialog::ImportStatus), text);
}

std::string ImportDialog::ProgressText(const footage::ImportProgress& progress,
                                       std::chrono::milliseconds elapsed) {
    // At least one millisecond, so that a report right after the start doesn't divide by zero.
    const auto milliseconds = static_cast<std::uint64_t>(std::max<long long>(elapsed.count(), 1));
    // The average since the start, in bytes per second. 10 MiB of 40 MiB after 4000 ms give 2.50
    // MiB a second, and the 30 MiB left take 12 seconds, shown as "0:12". A rate of 0 shows no
    // time left, and the inner minimum keeps the unsigned subtraction from wrapping.
    const std::uint64_t rate = progress.bytesDone * 1000 / milliseconds;
    const std::uint64_t left =
        rate > 0
            ? (progress.bytesToCopy - std::min(progress.bytesDone, progress.bytesToCopy)) / rate
            : 0;
    return Filled("MSG_IMPORT_RUNNING",
                  {std::to_string(progress.filesDone), std::to_string(progress.filesToCopy),
                   ByteSize(progress.bytesDone), ByteSize(progress.bytesToCopy), ByteSize(rate),
                   Duration(left)});
}

std::string ImportDialog::SummaryText(const footage::ImportSummary& result) {
    // A cancelled import is reported as such even if it also holds an error; counts are shown only
    // when neither applies.
    if (result.cancelled)
        return LoadText("MSG_IMPORT_CANCELLED");
    if (!result.error.empty())
        return ProblemText(result.fault);
    std::string text = Filled(
        "MSG_IMPORT_DONE", {std::to_string(result.copied), std::to_string(result.alreadyImported)});
    if (!result.failed.empty())
        text += "\n" + Filled("MSG_IMPORT_FAILED", {std::to_string(result.failed.size())});
    return text;
}

std::string ImportDialog::ProblemText(const footage::ImportFault& fault) {
    return Filled(ProblemKey(fault.problem), fault.values);
}

std::string ImportDialog::DeletedText(const footage::ImportSummary& result) {
    std::string text = Filled("MSG_IMPORT_DELETED", {std::to_string(result.deleted)});
    if (!result.kept.empty())
        text += "\n" + Filled("MSG_IMPORT_KEPT", {std::to_string(result.kept.size())});
    return text;
}

void ImportDialog::AskOrDelete() {
    // The first press asks, in the status line; only the second removes anything.
    if (!askingToDelete) {
        askingToDelete = true;
        SetStatus(Filled("MSG_IMPORT_DELETE_ASK",
                         {std::to_string(summary.copied + summary.alreadyImported)}));
        SetWindowText(deleteButton, LoadText("ID_IMPORT_DELETE_CONFIRM"));
        // With the focus on Cancel, a repeated press of the space bar takes the question back
        // instead of confirming it.
        cancelButton->setFocus();
        return;
    }
    askingToDelete = false;
    Start(true);
}

void ImportDialog::ChooseDestination() {
    if (Running())
        return;
    const std::filesystem::path chosen = pickFolder(destination);
    if (chosen.empty())
        return;
    destination = chosen;
    RefreshTexts();
    // What was shown was of the folder before; the new one is imported to from the start.
    askingToDelete = false;
    openButton->hide();
    deleteButton->hide();
    startButton->show();
    // A folder that can't be stored is still used by this dialog; only the status line tells of
    // it.
    SetStatus(footage::StoreDestination(destination) ? std::string()
                                                     : Filled("MSG_IMPORT_TO_NOT_STORED", {}));
}

void ImportDialog::Start(bool freeCard) {
    // The worker reads the destination without a lock, so no other folder may be chosen until
    // Finish.
    chooseButton->setEnabled(false);
    startButton->hide();
    openButton->hide();
    deleteButton->hide();
    cancel = false;
    finished = false;
    started = std::chrono::steady_clock::now();
    // Set back by one interval, so that the first progress report is shown at once. From here on
    // only the worker touches it.
    lastShown = started - shownEvery;
    // Assigning to a thread that is still joinable would terminate the program.
    if (worker.joinable())
        worker.join();
    // The last summary is copied into the thread, so the worker never reads the member that Finish
    // writes.
    worker = std::thread([this, freeCard, previous = summary] {
        footage::Catalogue catalogue(footage::CatalogueFile());
        footage::ImportHooks hooks;
        hooks.cancel = &cancel;
        hooks.progress = [this](const footage::ImportProgress& progress) {
            const auto now = std::chrono::steady_clock::now();
            // Reports within 200 ms of the last one shown are dropped, to keep the window's event
            // queue short; one that has reached the full byte count always passes.
            if (now - lastShown < shownEvery && progress.bytesDone < progress.bytesToCopy)
                return;
            lastShown = now;
            QMetaObject::invokeMethod(
                this, [this, progress] { ShowProgress(progress); }, Qt::QueuedConnection);
        };
        const footage::ImportOptions options{cameraFolder, label, destination, false};
        // Only the import is given the hooks: a freeing reports no progress and doesn't see the
        // cancel flag.
        auto result = freeCard ? footage::FreeVerifiedFiles(options, catalogue)
                               : footage::ImportCard(options, catalogue, hooks);
        if (freeCard) {
            // The summary of the import stays what it was; the freeing adds what it removed.
            result.copied = previous.copied;
            result.alreadyImported = previous.alreadyImported;
            result.failed = previous.failed;
        }
        // Posted after the progress reports, so Qt delivers it after them and no late report can
        // overwrite the summary.
        QMetaObject::invokeMethod(
            this, [this, result] { Finish(result); }, Qt::QueuedConnection);
    });
}

void ImportDialog::ShowProgress(const footage::ImportProgress& progress) {
    // The range comes first, because QProgressBar ignores a value outside it. 64 GiB make 67108864
    // steps; less than 1 KiB still makes one, which avoids the busy bar.
    progressBar->setRange(
        0, static_cast<int>(std::max<std::uint64_t>(progress.bytesToCopy / barUnit, 1)));
    progressBar->setValue(static_cast<int>(progress.bytesDone / barUnit));
    SetStatus(ProgressText(progress, std::chrono::duration_cast<std::chrono::milliseconds>(
                                         std::chrono::steady_clock::now() - started)));
}

void ImportDialog::Finish(const footage::ImportSummary& result) {
    // The worker posted this call as its last step, so the join is short. It also leaves the
    // thread ready for another Start.
    if (worker.joinable())
        worker.join();
    finished = true;
    summary = result;
    chooseButton->setEnabled(true);
    if (result.Complete())
        progressBar->setValue(progressBar->maximum());
    // True when a freeing removed or kept something; the card is then not offered for freeing
    // again.
    const bool freed = result.deleted > 0 || !result.kept.empty();
    SetStatus(SummaryText(result) + (freed ? "\n" + DeletedText(result) : std::string()));
    SetWindowText(cancelButton, LoadText("IDC_RESET_BACK"));
    SetWindowText(deleteButton, LoadText("ID_IMPORT_DELETE"));
    // Set first, since the lines below read its visibility back; isVisible is true only while the
    // dialog itself is shown. With 3 files copied, 1 failed and no error, the open and delete
    // buttons show and the start button stays hidden.
    openButton->setVisible(result.copied + result.alreadyImported > 0);
    deleteButton->setVisible(openButton->isVisible() && result.error.empty() && !result.cancelled &&
                             !freed);
    startButton->setVisible(!result.Complete() && !openButton->isVisible());
    (openButton->isVisible() ? openButton : cancelButton)->setFocus();
}

void ImportDialog::reject() {
    // Cancel stops a running import first; the summary then says what stayed to do. While the
    // dialog asks whether to free the card, it takes back the question.
    if (Running()) {
        // The dialog stays open: the worker still has to notice the flag, and Finish then shows
        // the summary. Only a later reject closes.
        cancel = true;
        return;
    }
    if (askingToDelete) {
        askingToDelete = false;
        SetStatus(SummaryText(summary));
        SetWindowText(deleteButton, LoadText("ID_IMPORT_DELETE"));
        return;
    }
    QDialog::reject();
}

void ImportDialog::paintEvent(QPaintEvent* event) {
    PaintBackground(*this, *event, background);
}

void ImportDialog::keyPressEvent(QKeyEvent* event) {
    // Keys the form doesn't take go on to QDialog, where Escape leads to reject.
    if (!form.PressForEnter(*event, *this))
        QDialog::keyPressEvent(event);
}
