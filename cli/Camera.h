// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

class ActionConfigFile;
namespace platform {
class CameraWriteLock;
struct FileResult;
} // namespace platform

// One camera drive named on the command line or found mounted: its folder and the store of its
// "ActionConfig". Every failure leaves a reason for the user in Error().
class Camera {
public:
    explicit Camera(std::filesystem::path folder);
    ~Camera();
    Camera(Camera&&) noexcept;
    Camera& operator=(Camera&&) noexcept;

    const std::filesystem::path& Folder() const { return folder; }
    const std::string& Error() const { return error; }

    // Loads "ActionConfig"; false when the folder, the file or its bytes can't be had.
    bool Load();

    // False when the camera must not or can't be written: a drive mounted read-only, a file
    // marked read-only (the FAT read-only attribute), or no permission.
    bool CheckWritable();

    // The loaded store, for reading only: every change goes through Update(). Only after Load()
    // succeeded.
    const ActionConfigFile& Store() const { return *store; }

    // Changes "ActionConfig" by read-modify-write under the camera's write lock
    // (UpdateActionConfig): `change` writes its records on the file as it is now, and the result
    // is saved once. False when the file can't be read or written (see CheckWritable), when another
    // writer held the lock too long, when the save failed, or when the file does not hold
    // exactly the saved records afterwards, which is how a write that the drive refused or cut
    // short shows.
    bool Update(const std::function<void(ActionConfigFile& store)>& change);
    // The same while the caller already holds the camera's write lock `held`.
    bool Update(const platform::CameraWriteLock& held,
                const std::function<void(ActionConfigFile& store)>& change);

private:
    // True, with the fault named, when the folder or "ActionConfig" is missing or the file is a
    // folder: asked only once a read or a check failed, so that a command makes no call more.
    bool NamedMissing();
    // Names why a read failed (`read`, unless something is missing); always false.
    bool FailUnreadable(const platform::FileResult& read);
    bool Fail(std::string reason);
    std::filesystem::path ConfigFile() const { return folder / "ActionConfig"; }

    std::filesystem::path folder;
    std::unique_ptr<ActionConfigFile> store;
    std::string error;
};
