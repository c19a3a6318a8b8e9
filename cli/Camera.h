#pragma once

#include <filesystem>
#include <memory>
#include <string>

class CFileClass;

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

    // The loaded store; only after Load() succeeded.
    CFileClass& Store() { return *store; }
    const CFileClass& Store() const { return *store; }

    // After the commands: true when nothing was saved, or when the file holds exactly the
    // saved records, which is how a write that the drive refused or cut short shows.
    bool ConfirmSaved();

private:
    bool Fail(std::string reason);
    std::filesystem::path ConfigFile() const { return folder / "ActionConfig"; }

    std::filesystem::path folder;
    std::unique_ptr<CFileClass> store;
    std::string loadedText;
    std::string error;
};
