// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "i18n/LanguageFileCache.h"
#include "platform/InstanceLock.h"

#include <filesystem>
#include <memory>
#include <optional>

class LaterStartListener;
class MainWindow;

// The application object: runs start-up once and, between its steps, the main window's modal
// run, which is the program's whole interactive life.
class CompanionApp {
public:
    CompanionApp();
    virtual ~CompanionApp();

    CompanionApp(const CompanionApp&) = delete;
    CompanionApp& operator=(const CompanionApp&) = delete;

    // The root of the camera drive, an absolute path: every file the program touches lies in it.
    // Set before InitInstance.
    void UseCameraFolder(std::filesystem::path folder) { cameraFolder = std::move(folder); }

    // Takes the single-instance lock for the rest of the run; false when another copy holds it.
    // Taken once: later calls answer from the first. Holding it, this copy listens for later
    // starts and brings its window to the front for them. The program calls this before it looks
    // for a camera, so a second copy neither waits for one nor writes anything.
    bool TakeInstanceLock();
    // False (the user told why) when another copy works with the camera or its lock is unusable.
    bool TakeCameraLock();

    // Prepares the settings and language files, makes sure this is the only running copy and
    // runs the main window; again for each camera the user switches to. Always returns false:
    // the program ends when it returns.
    virtual bool InitInstance();

    // True when InitInstance ended because another copy runs (it was handed this camera, or
    // told the user when it could not be reached).
    bool FoundRunningCopy() const { return foundRunningCopy; }

protected:
    // The main window's modal run, between the single-instance check and shutdown.
    virtual void RunMainWindow();

private:
    // The camera's folders, its settings file and the language it names.
    void PrepareCameraFolder();
    // Another start of the program, given `folder` or not: this copy's window comes forward.
    void TakeLaterStart(const std::optional<std::filesystem::path>& folder);

    std::filesystem::path cameraFolder;
    std::optional<platform::InstanceLockResult> instanceLock;
    bool foundRunningCopy = false;
    std::unique_ptr<MainWindow> mainWindow;
    // From the language choice until the window is made: every text of the start comes from
    // one look at the language file.
    std::optional<LanguageTextBatch> startUpTexts;
    std::unique_ptr<LaterStartListener> laterStarts;
};
