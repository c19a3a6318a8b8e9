// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "footage/CardImport.h"
#include "platform/forms/Form.h"

#include <QBrush>
#include <QDialog>
#include <QFont>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

class QProgressBar;
class SkinnedButton;

// The window's import of its camera's footage: Import starts it on a thread of its own, the bar
// and the line below it show files, bytes, rate and time left, Cancel stops it between two reads
// (what was verified stays imported), and at the end a summary, a button that opens the imported
// footage and one that frees the card: it asks first, in the dialog, and then removes only what
// the catalogue holds as verified in this folder. Closing the window while it runs cancels it.
class ImportDialog : public QDialog {
public:
    ImportDialog(std::filesystem::path cameraFolder, std::string label,
                 std::filesystem::path destination, QWidget* owner = nullptr);
    ~ImportDialog() override;

    void RefreshTexts();
    const platform::Form& TheForm() const { return form; }
    // The last summary, once an import ended.
    const footage::ImportSummary& Summary() const { return summary; }
    bool Running() const { return worker.joinable() && !finished; }
    // Asks for a destination folder, given the current one; empty when none was chosen. A
    // folder dialog unless set otherwise.
    using FolderPicker = std::function<std::filesystem::path(const std::filesystem::path&)>;
    void SetFolderPicker(FolderPicker picker) { pickFolder = std::move(picker); }

    // The status line's texts, in the language shown.
    static std::string ProgressText(const footage::ImportProgress& progress,
                                    std::chrono::milliseconds elapsed);
    static std::string SummaryText(const footage::ImportSummary& summary);
    // What stopped a card's import as a whole, in the shown language.
    static std::string ProblemText(const footage::ImportFault& fault);
    // What freeing the card did, after the summary.
    static std::string DeletedText(const footage::ImportSummary& summary);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    // Imports, or with `freeCard` only removes from the card what was verified.
    void Start(bool freeCard);
    void AskOrDelete();
    // Takes a folder from the picker as the destination, stored for the next import and the
    // command line.
    void ChooseDestination();
    void ShowProgress(const footage::ImportProgress& progress);
    void Finish(const footage::ImportSummary& result);
    void SetStatus(const std::string& text);

    std::filesystem::path cameraFolder;
    std::string label;
    std::filesystem::path destination;
    QBrush background;
    QFont labelFont;
    FolderPicker pickFolder;
    bool askingToDelete = false;
    platform::Form form;
    QProgressBar* progressBar;
    SkinnedButton* startButton;
    SkinnedButton* cancelButton;
    SkinnedButton* openButton;
    SkinnedButton* deleteButton;
    SkinnedButton* chooseButton;
    std::atomic<bool> cancel = false;
    std::atomic<bool> finished = false;
    std::chrono::steady_clock::time_point started;
    std::chrono::steady_clock::time_point lastShown;
    footage::ImportSummary summary;
    std::thread worker;
};
