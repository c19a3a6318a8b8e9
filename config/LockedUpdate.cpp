// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/LockedUpdate.h"

#include "config/ActionConfigFile.h"
#include "config/ConfigFileText.h"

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
    UpdateResult result;
    if (!held.Held()) {
        result.outcome = UpdateOutcome::Busy;
        result.lockError = held.Error();
        return result;
    }
    ActionConfigFile store(cameraFolder / "ActionConfig");
    if (!store.Loaded()) {
        result.outcome = UpdateOutcome::Unreadable;
        return result;
    }
    const std::string before = FileTextOf(store.Lines());
    store.HoldSaves();
    change(store);
    result.save = store.ReleaseSaves();
    result.lines = store.Lines();
    if (!result.save) {
        result.outcome = UpdateOutcome::SaveFailed;
        return result;
    }
    if (IsFileTextOf(store.Lines(), before)) {
        result.outcome = UpdateOutcome::Unchanged;
        return result;
    }
    result.outcome = UpdateOutcome::Saved;
    if (readBack == ReadBack::Yes) {
        std::string bytes;
        if (!platform::readWholeFile(cameraFolder / "ActionConfig", bytes))
            result.outcome = UpdateOutcome::NotReadBack;
        else if (!IsFileTextOf(store.Lines(), bytes))
            result.outcome = UpdateOutcome::NotKept;
    }
    return result;
}
