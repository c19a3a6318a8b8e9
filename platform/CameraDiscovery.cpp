// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CameraDiscovery.h"

#include "platform/MountTable.h"
#include "platform/VolumeLabel.h"

#include <QStorageInfo>
#include <QString>

#include <algorithm>
#include <fstream>
#include <set>
#include <system_error>
#include <tuple>

namespace platform {
namespace {

constexpr const char* configFileName = "ActionConfig";

MountedVolume fromStorage(const QStorageInfo& storage, std::filesystem::path root) {
    const std::filesystem::path mountRoot =
        storage.isValid() ? std::filesystem::path(storage.rootPath().toStdString()) : root;
    std::string label =
        volumeLabel(storage.name().toStdString(), storage.device().toStdString(), mountRoot);
    // A folder given inside a file system with no name of its own is known by its own name.
    if (label.empty())
        label = volumeLabel({}, {}, root);
    return {std::move(root), std::move(label), storage.isValid() ? storage.bytesAvailable() : -1};
}

CameraSearch found(MountedVolume camera) {
    CameraSearch search;
    search.outcome = CameraSearch::Outcome::Found;
    search.cameras.push_back(std::move(camera));
    return search;
}

CameraSearch notACamera(const std::filesystem::path& folder, const std::string& why) {
    CameraSearch search;
    search.outcome = CameraSearch::Outcome::NotACamera;
    search.error = folder.string() + ": " + why;
    return search;
}

} // namespace

std::vector<MountedVolume> listMountedVolumes() {
    std::vector<MountedVolume> volumes;
    std::set<QString> listed;
    for (const QStorageInfo& storage : QStorageInfo::mountedVolumes())
        if (storage.isValid() && storage.isReady()) {
            volumes.push_back(fromStorage(storage, storage.rootPath().toStdString()));
            listed.insert(storage.rootPath());
        }
    // Qt leaves out file systems that report no size, as fusefat does for a FAT32 card.
    std::ifstream mountinfo("/proc/self/mountinfo");
    for (const std::filesystem::path& point : mountPoints(mountinfo)) {
        const QString root = QString::fromStdString(point.string());
        if (listed.contains(root))
            continue;
        const QStorageInfo storage(root);
        if (storage.isValid() && storage.isReady() && storage.bytesTotal() == 0 &&
            storage.fileSystemType().startsWith("fuse") && storage.rootPath() == root) {
            volumes.push_back(fromStorage(storage, point));
            listed.insert(root);
        }
    }
    return volumes;
}

MountedVolume describeFolder(const std::filesystem::path& folder) {
    return fromStorage(QStorageInfo(QString::fromStdString(folder.string())), folder);
}

std::string volumeLabel(const std::filesystem::path& folder) {
    const QStorageInfo storage(QString::fromStdString(folder.string()));
    std::error_code error;
    if (!storage.isValid() ||
        !std::filesystem::equivalent(storage.rootPath().toStdString(), folder, error))
        return {};
    return volumeLabel(storage.name().toStdString(), storage.device().toStdString(), folder);
}

bool holdsCamera(const std::filesystem::path& folder) {
    std::error_code error;
    return std::filesystem::is_regular_file(folder / configFileName, error);
}

std::vector<MountedVolume> mountedCameras(const VolumeLister& volumes) {
    std::vector<MountedVolume> cameras;
    std::set<std::filesystem::path> seen;
    for (MountedVolume& volume : volumes())
        if (holdsCamera(volume.root) && seen.insert(volume.root.lexically_normal()).second)
            cameras.push_back(std::move(volume));
    std::ranges::sort(cameras, [](const MountedVolume& a, const MountedVolume& b) {
        return std::tie(a.label, a.root) < std::tie(b.label, b.root);
    });
    return cameras;
}

CameraSearch findCamera(const std::optional<std::filesystem::path>& givenFolder,
                        const std::filesystem::path& workingDirectory,
                        const VolumeLister& volumes) {
    if (givenFolder) {
        const std::filesystem::path folder = (workingDirectory / *givenFolder).lexically_normal();
        std::error_code error;
        if (!std::filesystem::exists(folder, error))
            return notACamera(folder, "no such folder");
        if (!std::filesystem::is_directory(folder, error))
            return notACamera(folder, "not a folder");
        if (!holdsCamera(folder))
            return notACamera(folder,
                              std::string("no camera here (no file \"") + configFileName + "\")");
        return found(describeFolder(folder));
    }
    if (holdsCamera(workingDirectory))
        return found(describeFolder(workingDirectory));

    CameraSearch search;
    search.cameras = mountedCameras(volumes);
    if (search.cameras.size() == 1)
        return found(std::move(search.cameras.front()));
    search.outcome =
        search.cameras.empty() ? CameraSearch::Outcome::None : CameraSearch::Outcome::Several;
    return search;
}

} // namespace platform
