// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/FuseCard.h"

#include "tests/support/EventWait.h"
#include "tests/support/PrivateMount.h"

#include <sys/mount.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace fs = std::filesystem;

namespace {

bool Run(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

bool Installed(const std::string& tool) {
    return Run("command -v " + tool);
}

std::string Quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

// The first line a command prints, or empty when it failed.
std::string FirstLine(const std::string& command) {
    FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r");
    if (!pipe)
        return {};
    char line[256] = {};
    const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
    const bool ok = ::pclose(pipe) == 0;
    std::string text = read && ok ? line : "";
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

} // namespace

std::string CardFileSystemName(CardFileSystem fileSystem) {
    switch (fileSystem) {
    case CardFileSystem::Fat16:
        return "FAT16";
    case CardFileSystem::Fat32:
        return "FAT32";
    case CardFileSystem::ExFat:
        return "exFAT";
    }
    return "?";
}

FuseCard::FuseCard(CardFileSystem fileSystem, const std::string& label) {
    if (!fs::exists("/dev/fuse"))
        problem = "no /dev/fuse here";
    else if (::geteuid() != 0)
        problem = "mounting a card image needs root";
    else
        problem = EnterPrivateNamespace();
    const bool exFat = fileSystem == CardFileSystem::ExFat;
    for (const char* tool :
         {exFat ? "mkfs.exfat" : "mkfs.vfat", exFat ? "mount.exfat-fuse" : "fusefat"})
        if (problem.empty() && !Installed(tool))
            problem = std::string(tool) + " is not installed";
    missingHere = !problem.empty();
    if (!problem.empty())
        return;
    std::string pattern = (fs::temp_directory_path() / "fuse-card-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        problem = "no temporary folder";
        return;
    }
    scratch = pattern;
    Mount(fileSystem, label);
}

void FuseCard::Mount(CardFileSystem fileSystem, const std::string& label) {
    imageFile = scratch / "card.img";
    // Not named after the label, so that a label read from the card shows as such.
    const fs::path folder = scratch / "card";
    fs::create_directory(folder);
    std::ofstream(imageFile, std::ios::binary).close();
    // FAT32 needs 65525 clusters at least: 40 MB of 512-byte clusters, sparse on the disk.
    fs::resize_file(imageFile, (fileSystem == CardFileSystem::Fat32 ? 40 : 16) << 20);

    const std::string image = Quoted(imageFile);
    if (fileSystem == CardFileSystem::ExFat) {
        if (!Run("mkfs.exfat -L " + label + " " + image)) {
            problem = "mkfs.exfat failed";
            return;
        }
        loopDevice = FirstLine("losetup --find --show " + image);
        if (loopDevice.empty()) {
            problem = "no loop device for the exFAT image";
            return;
        }
        if (!Run("mount.exfat-fuse " + loopDevice + " " + Quoted(folder))) {
            problem = "exfat-fuse failed to mount the image";
            return;
        }
    } else {
        const std::string size = fileSystem == CardFileSystem::Fat32 ? "-F 32 -s 1" : "-F 16";
        if (!Run("mkfs.vfat " + size + " -n " + label + " " + image)) {
            problem = "mkfs.vfat failed";
            return;
        }
        // fsname makes the mount table name the image, as it names the device of a real card.
        if (!Run("fusefat -o rw+,fsname=" + imageFile.string() + " " + image + " " +
                 Quoted(folder))) {
            problem = "fusefat failed to mount the image";
            return;
        }
    }
    // The drivers return once their file system is mounted; the mount table says so for sure.
    problem = WaitForMount(folder, 0, std::chrono::seconds(60));
    if (problem.empty())
        mountPoint = folder;
}

FuseCard::~FuseCard() {
    // The driver ends once its file system is unmounted; a loop device still open then is
    // detached by the kernel when the driver lets go of it.
    if (!mountPoint.empty() && ::umount2(mountPoint.c_str(), 0) != 0)
        ::umount2(mountPoint.c_str(), MNT_DETACH);
    if (!loopDevice.empty())
        Run("losetup --detach " + loopDevice);
    std::error_code ignored;
    if (!scratch.empty())
        fs::remove_all(scratch, ignored);
}
