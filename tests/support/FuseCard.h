// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>

// The file systems cameras format their cards with.
enum class CardFileSystem { Fat16, Fat32, ExFat };

std::string CardFileSystemName(CardFileSystem fileSystem);

// A memory card of `fileSystem` for one test: an image made by mkfs.vfat or mkfs.exfat, mounted
// through Debian's FUSE drivers (fusefat on the image, exfat-fuse on a loop device over it) in
// the test process's own mount namespace, at a folder named "card". Unmounted,
// its loop device detached and its files removed at the end, also when the test fails. When it
// is not mounted `Error()` says why: `CannotRunHere()` when the machine lacks what it takes (no
// /dev/fuse, not root, a driver or mkfs not installed), a fault of the test otherwise.
class FuseCard {
public:
    FuseCard(CardFileSystem fileSystem, const std::string& label);
    ~FuseCard();
    FuseCard(const FuseCard&) = delete;
    FuseCard& operator=(const FuseCard&) = delete;

    bool Mounted() const { return problem.empty(); }
    const std::string& Error() const { return problem; }
    bool CannotRunHere() const { return missingHere; }
    const std::filesystem::path& Root() const { return mountPoint; }
    // The file-system image, for reading what is on the card behind the driver's back.
    const std::filesystem::path& Image() const { return imageFile; }

private:
    void Mount(CardFileSystem fileSystem, const std::string& label);

    std::filesystem::path scratch;
    std::filesystem::path imageFile;
    std::filesystem::path mountPoint;
    std::string loopDevice;
    std::string problem;
    bool missingHere = false;
};
