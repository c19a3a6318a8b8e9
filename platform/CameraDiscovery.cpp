// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CameraDiscovery.h"

#include "platform/MountTable.h"
#include "platform/VolumeLabel.h"
#include "platform/VolumeLook.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <set>
#include <system_error>
#include <tuple>

namespace platform {
namespace {

namespace fs = std::filesystem;

// Finds the folder of the camera to open by trying places in turn. FindCamera takes a given folder
// first, whose failure ends the search with a reason, then the working directory, then the mounted
// volumes. For the last, the lister supplies candidates, by default the mount table without the
// types and sources NeverACamera rejects; CamerasAmong then looks at their contents and drops
// those that hold no camera, do not answer or lie elsewhere under another owner. The result is
// Found with one camera, or else tells whether there were none, several or a bad folder.
constexpr const char* configFileName = "ActionConfig";

CameraSearch FoundSearch(MountedVolume camera) {
    CameraSearch search;
    search.outcome = CameraSearch::Outcome::Found;
    search.cameras.push_back(std::move(camera));
    return search;
}

// The camera's DCIM folder, whatever case the card's file system reports.
bool IsPictureFolder(const fs::path& folder) {
    std::string name = folder.filename().string();
    // toupper is defined only for unsigned char values and EOF, so a negative plain char must not
    // reach it. "dcim" and "Dcim" both pass.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return name == "DCIM";
}

CameraSearch NotACameraSearch(const fs::path& folder, const std::string& why) {
    CameraSearch search;
    search.outcome = CameraSearch::Outcome::NotACamera;
    search.error = folder.string() + ": " + why;
    return search;
}

bool IsUnder(const fs::path& path, const fs::path& folder) {
    // Whole path components are compared, not characters: "/media2" relative to "/media" is
    // "../media2" and fails, while "/media/card" gives "card" and passes.
    const fs::path inside = path.lexically_relative(folder);
    return !inside.empty() && *inside.begin() != "..";
}

// Places where removable drives are mounted, by the desktop or by hand.
bool InCameraPlace(const fs::path& root) {
    if (root == "/mnt" || IsUnder(root, "/media") || IsUnder(root, "/run/media") ||
        IsUnder(root, "/mnt"))
        return true;
    const char* home = std::getenv("HOME");
    // A home of "/" would let every mount on the system pass as a camera place, so it is ignored,
    // as is a relative one.
    return home && *home == '/' && fs::path(home) != "/" && IsUnder(root, home);
}

// The roots of the mounts that may be a camera, in the table's order.
std::vector<fs::path> MountTable() {
    std::vector<fs::path> entries;
    for (MountEntry& entry : ParseMountTable(ReadMountTable()))
        if (!entry.type.empty() && !NeverACamera(entry.type, entry.source))
            entries.push_back(std::move(entry.point));
    return entries;
}

} // namespace

bool NeverACamera(std::string_view type, std::string_view source) {
    static constexpr std::array<std::string_view, 40> kinds = {
        // network file systems
        "nfs", "nfs4", "cifs", "smb3", "smbfs", "ncpfs", "afs", "ceph", "glusterfs", "9p", "lustre",
        "gfs2", "ocfs2", "davfs", "coda", "fuse.sshfs", "fuse.rclone", "fuse.s3fs", "fuse.davfs2",
        "fuse.curlftpfs", "fuse.gvfsd-fuse", "fuse.glusterfs", "fuse.cephfs",
        // the kernel's own
        "proc", "sysfs", "devtmpfs", "devpts", "cgroup", "cgroup2", "securityfs", "debugfs",
        "tracefs", "pstore", "bpf", "mqueue", "hugetlbfs", "configfs", "fusectl", "binfmt_misc",
        "autofs"};
    // The type must match a whole name: "fuse.sshfs" is rejected here, while a plain "fuse" goes
    // on to the test of its source.
    if (std::find(kinds.begin(), kinds.end(), type) != kinds.end())
        return true;
    // "host:/folder" and "//server/share" are network sources whatever the type says.
    return source.starts_with("//") ||
           (source.find(":/") != std::string_view::npos && !source.starts_with("/"));
}

std::vector<MountedVolume> ListMountedVolumes() {
    std::vector<MountedVolume> volumes;
    std::set<fs::path> seen;
    for (const fs::path& root : MountTable())
        if (seen.insert(root).second)
            volumes.push_back({root, {}, -1});
    return volumes;
}

std::vector<MountedVolume> CamerasAmong(std::vector<MountedVolume> volumes) {
    std::vector<fs::path> roots;
    std::set<fs::path> seen;
    std::vector<MountedVolume> distinct;
    for (MountedVolume& volume : volumes)
        if (seen.insert(volume.root.lexically_normal()).second) {
            roots.push_back(volume.root);
            distinct.push_back(std::move(volume));
        }
    // Looks are matched by position, so roots and distinct must grow together: looks[i] is the
    // answer for distinct[i].
    const std::vector<std::optional<VolumeLook>> looks = LookAtFolders(roots);
    std::vector<MountedVolume> cameras;
    for (std::size_t i = 0; i < distinct.size(); ++i) {
        // The null test comes first because a volume that gave no answer has no look to read.
        // Outside the camera places, the root must belong to the effective user.
        if (!looks[i] || !looks[i]->holdsCamera ||
            (!InCameraPlace(distinct[i].root) && looks[i]->owner != ::geteuid()))
            continue;
        // Values the lister already supplied are kept; just the unknown ones are filled in.
        if (distinct[i].bytesFree < 0)
            distinct[i].bytesFree = looks[i]->bytesFree;
        if (distinct[i].label.empty())
            distinct[i].label = LabelOfMountedFolder(distinct[i].root);
        cameras.push_back(std::move(distinct[i]));
    }
    return cameras;
}

std::vector<MountedVolume> MountedCameras(const VolumeLister& volumes) {
    std::vector<MountedVolume> cameras = CamerasAmong(volumes());
    std::ranges::sort(cameras, [](const MountedVolume& a, const MountedVolume& b) {
        return std::tie(a.label, a.root) < std::tie(b.label, b.root);
    });
    return cameras;
}

namespace {

// A look at the one folder a camera is searched in; its free space is shown nowhere.
std::optional<VolumeLook> LookWithoutFreeSpace(const fs::path& folder) {
    return LookAtFolders({folder}, volumeLookDeadline, FreeSpace::Skip).front();
}

} // namespace

CameraSearch FindCamera(const std::optional<fs::path>& givenFolder,
                        const fs::path& workingDirectory, const VolumeLister& volumes) {
    if (givenFolder) {
        // An absolute path replaces the working directory when joined. "DCIM/" from /media/cam
        // becomes "/media/cam/DCIM/", whose file name is empty; cutting the slash lets
        // IsPictureFolder see "DCIM".
        fs::path folder = (workingDirectory / *givenFolder).lexically_normal();
        if (!folder.has_filename())
            folder = folder.parent_path();
        const auto look = LookWithoutFreeSpace(folder);
        // A desktop may offer a plugged card's picture folder: the camera is the card's root.
        if (look && look->isFolder && !look->holdsCamera && IsPictureFolder(folder)) {
            // If the parent is no camera either, the checks below explain the folder as it was
            // given.
            const auto card = LookWithoutFreeSpace(folder.parent_path());
            if (card && card->holdsCamera)
                return FoundSearch({folder.parent_path(), {}, -1});
        }
        if (!look)
            return NotACameraSearch(folder, "the drive does not answer");
        if (!look->exists)
            return NotACameraSearch(folder, "no such folder");
        if (!look->isFolder)
            return NotACameraSearch(folder, "not a folder");
        if (!look->holdsCamera)
            return NotACameraSearch(folder, std::string("no camera here (no file \"") +
                                                configFileName + "\")");
        return FoundSearch({folder, {}, -1});
    }
    if (const auto here = LookWithoutFreeSpace(workingDirectory); here && here->holdsCamera)
        return FoundSearch({workingDirectory, {}, -1});

    CameraSearch search;
    search.cameras = MountedCameras(volumes);
    // A single camera is taken without asking, so Several means two or more.
    if (search.cameras.size() == 1)
        return FoundSearch(std::move(search.cameras.front()));
    search.outcome =
        search.cameras.empty() ? CameraSearch::Outcome::None : CameraSearch::Outcome::Several;
    return search;
}

} // namespace platform
