// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/LockedUpdate.h"

#include "config/ActionConfigFile.h"
#include "config/ConfigFileText.h"
#include "platform/FileCalls.h"

#include <sys/stat.h>

#include <chrono>
#include <optional>
#include <thread>

namespace {

// What became of a change, from the lines before it and the result of its one save.
UpdateResult Outcome(const ActionConfigFile& store, const std::string& before,
                     platform::FileResult save) {
    UpdateResult result;
    result.save = save;
    result.lines = store.Lines();
    if (!result.save)
        result.outcome = UpdateOutcome::SaveFailed;
    else if (IsFileTextOf(store.Lines(), before))
        result.outcome = UpdateOutcome::Unchanged;
    else
        result.outcome = UpdateOutcome::Saved;
    return result;
}

UpdateResult Busy(const platform::CameraWriteLock& lock) {
    UpdateResult result;
    result.outcome = UpdateOutcome::Busy;
    result.lockError = lock.Error();
    return result;
}

std::optional<dev_t> DeviceOf(const std::filesystem::path& file) {
    struct stat info {};
    if (platform::StatPath(file, info) != 0)
        return std::nullopt;
    return info.st_dev;
}

// Reads the saved file back from the card itself (a card unmounted meanwhile leaves its
// folder's path leading elsewhere). A read that does not show the saved text is looked at again
// a few times: a driver may hand a reader zeros now and then.
UpdateOutcome ReadBackOutcome(const ActionConfigFile& store, const std::filesystem::path& file,
                              std::optional<dev_t> card) {
    UpdateOutcome outcome = UpdateOutcome::NotKept;
    for (int look = 0; look < 10; ++look) {
        if (look > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
        std::string bytes;
        if (!platform::ReadWholeFile(file, bytes) || DeviceOf(file) != card)
            outcome = UpdateOutcome::NotReadBack;
        else if (store.HoldsFileText(bytes))
            return UpdateOutcome::Saved;
        else
            outcome = UpdateOutcome::NotKept;
    }
    return outcome;
}

UpdateResult Unreadable(const ActionConfigFile& store) {
    UpdateResult result;
    result.outcome = UpdateOutcome::Unreadable;
    result.read = store.ReadFailure();
    return result;
}

} // namespace

UpdateResult UpdateActionConfig(const std::filesystem::path& cameraFolder,
                                const std::function<void(ActionConfigFile& store)>& change,
                                ReadBack readBack, std::chrono::milliseconds lockWait) {
    const platform::CameraWriteLock lock(cameraFolder, lockWait);
    return UpdateActionConfig(lock, cameraFolder, change, readBack);
}

UpdateResult UpdateActionConfig(const platform::CameraWriteLock& held,
                                const std::filesystem::path& cameraFolder,
                                const std::function<void(ActionConfigFile& store)>& change,
                                ReadBack readBack) {
    if (!held.Held())
        return Busy(held);
    // The card the file is on, for a read back to be sure it reads that card.
    const std::optional<dev_t> card =
        readBack == ReadBack::Yes ? DeviceOf(cameraFolder / "ActionConfig") : std::nullopt;
    ActionConfigFile store(cameraFolder / "ActionConfig");
    if (!store.Loaded())
        return Unreadable(store);
    const std::string before = FileTextOf(store.Lines());
    // Saved only when the change asked for a save; the store goes with an exception anyway.
    store.HoldSaves();
    const ActionConfigFile::TrustedReadUnderLock trusted(store);
    change(store);
    UpdateResult result = Outcome(store, before, store.ReleaseSaves());
    if (result.outcome == UpdateOutcome::Saved && readBack == ReadBack::Yes)
        result.outcome = ReadBackOutcome(store, cameraFolder / "ActionConfig", card);
    return result;
}

UpdateResult UpdateActionConfig(ActionConfigFile& store,
                                const std::function<void(ActionConfigFile& store)>& change,
                                std::span<const platform::FileToWrite> alongside,
                                std::chrono::milliseconds lockWait) {
    if (!store.Loaded())
        return Unreadable(store);
    const platform::CameraWriteLock lock(std::filesystem::absolute(store.File()).parent_path(),
                                         lockWait);
    return UpdateActionConfig(lock, store, change, alongside);
}

UpdateResult UpdateActionConfig(const platform::CameraWriteLock& held, ActionConfigFile& store,
                                const std::function<void(ActionConfigFile& store)>& change,
                                std::span<const platform::FileToWrite> alongside) {
    if (!store.Loaded())
        return Unreadable(store);
    if (!held.Held())
        return Busy(held);
    store.TakeCardChanges();
    const ActionConfigFile::TrustedReadUnderLock trusted(store);
    const std::string before = FileTextOf(store.Lines());
    // The files alongside go out whether or not the records change.
    return Outcome(store, before, store.SaveOnceAfter([&] { change(store); }, alongside));
}
