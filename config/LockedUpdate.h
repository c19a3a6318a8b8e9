// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/CameraWriteLock.h"
#include "platform/SafeFile.h"

#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <span>
#include <string>

class ActionConfigFile;

// One change to a camera's "ActionConfig" by read-modify-write: take the camera's write lock
// (platform::CameraWriteLock, outside the card), read the file as it is now, apply only the
// caller's change to the record it belongs to, save once, release. Every writer does this, so
// two programs on one camera keep each other's changes however their writes interleave.
//
// The window's settings model calls it once per user action, on the store it keeps: the change
// is one writer of config/ (WriteSetting, WriteClockFromTimes, ResetAllRecords...), the same
// one the command line calls, so both write the same bytes.

enum class UpdateOutcome {
    Saved,       // the change is on the card
    Unchanged,   // the card already held it; nothing was written
    Busy,        // another writer held the lock past the wait; nothing was read or written
    Unreadable,  // "ActionConfig" could not be read completely; nothing was written
    SaveFailed,  // the card refused the save and keeps its old text
    NotReadBack, // saved, but the file could not be read back (with ReadBack::Yes)
    NotKept,     // saved, but the file read back does not hold the saved text (ReadBack::Yes)
};

// Whether the file is read back under the lock after a save, to catch a drive that takes a
// write and keeps something else. Under the lock, so another writer's change can't look like one.
enum class ReadBack { No, Yes };

struct UpdateResult {
    UpdateOutcome outcome = UpdateOutcome::Unchanged;
    platform::FileResult save; // the save's failure for SaveFailed
    platform::FileResult read; // why the file could not be read, for Unreadable
    std::string lockError;     // why the lock could not be had, for Busy
    // The record lines the card holds afterwards, as far as this writer knows: the saved lines,
    // or those it read when nothing was saved.
    std::deque<std::string> lines;

    bool Succeeded() const {
        return outcome == UpdateOutcome::Saved || outcome == UpdateOutcome::Unchanged;
    }
};

// Runs `change` on a store freshly loaded from `cameraFolder`/"ActionConfig" while holding the
// camera's write lock, with the store's saves held so that the whole change is one save. Nothing
// is shown: what went wrong is in the result.
UpdateResult UpdateActionConfig(const std::filesystem::path& cameraFolder,
                                const std::function<void(ActionConfigFile& store)>& change,
                                ReadBack readBack = ReadBack::No,
                                std::chrono::milliseconds lockWait = platform::cameraWriteLockWait);

// The same on a store that outlives the change (the window's): under the lock the store first
// takes what others changed on the card, then `change` runs and one save follows, with the files
// `alongside` in its batch. A store that did not load is Unreadable and runs nothing.
UpdateResult UpdateActionConfig(ActionConfigFile& store,
                                const std::function<void(ActionConfigFile& store)>& change,
                                std::span<const platform::FileToWrite> alongside = {},
                                std::chrono::milliseconds lockWait = platform::cameraWriteLockWait);

// The same two while the caller already holds the camera's write lock `held`, for a change that
// belongs with other writes of the caller's under that one lock (a firmware image and its version
// record); Busy when `held` is not held.
UpdateResult UpdateActionConfig(const platform::CameraWriteLock& held,
                                const std::filesystem::path& cameraFolder,
                                const std::function<void(ActionConfigFile& store)>& change,
                                ReadBack readBack = ReadBack::No);
UpdateResult UpdateActionConfig(const platform::CameraWriteLock& held, ActionConfigFile& store,
                                const std::function<void(ActionConfigFile& store)>& change,
                                std::span<const platform::FileToWrite> alongside = {});
