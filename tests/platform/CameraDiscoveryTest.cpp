// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CameraDiscovery.h"
#include "tests/support/TempDrive.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cctype>

#include <optional>
#include <string>
#include <vector>

namespace {

using Outcome = platform::CameraSearch::Outcome;

// Folders of one scratch tree stand for mount points; "ActionConfig" makes a camera of them.
class CameraFolders {
public:
    // Each case builds this tree afresh. The three folders written first are the cameras; the
    // entries after them are near misses or props for the cases.
    CameraFolders() {
        for (const char* camera : {"camera-a", "camera-b", "card"})
            tree.Write(std::filesystem::path(camera) / "ActionConfig", "[1,1,1,]\r\n");
        // Gives the camera a picture folder with a folder inside it, so the cases can start one
        // and two levels below the camera's root.
        tree.Write("card/DCIM/100MEDIA/IMG_0001.JPG", "x");
        tree.Write("empty-stick/notes.txt", "x");
        // A picture folder with no "ActionConfig" beside it: the folder's name alone must not make
        // a camera of the stick.
        tree.Write("empty-stick/DCIM/IMG_0001.JPG", "x");
        // Makes "start" a real folder that is no camera. Most cases work from there, and paths
        // such as "../card" lead through it.
        tree.Write("start/readme.txt", "x");
        tree.Write("plain-file", "x");
        // A folder carrying the config file's name. A search that asked only whether the name
        // exists would take its parent for a camera.
        std::filesystem::create_directories(tree.Path() / "folder-named-config" / "ActionConfig");
    }

    // Joins without tidying, so a name with ".." in it keeps it; callers that compare such paths
    // apply lexically_normal() themselves.
    std::filesystem::path operator/(const std::string& name) const { return tree.Path() / name; }

    // Stands in for the system's list of mounts: the volumes come in the order of `roots`, each
    // labelled with its folder name and with 1000 as its free space.
    platform::VolumeLister Volumes(const std::vector<std::string>& roots) const {
        std::vector<platform::MountedVolume> list;
        for (const std::string& root : roots)
            list.push_back({tree.Path() / root, root, 1000});
        // The list is captured by value because the local one is gone once this function returns;
        // each call of the lister hands out a fresh copy.
        return [list] { return list; };
    }

private:
    TempDrive tree;
};

struct DiscoveryCase {
    const char* name;
    std::optional<std::string> given; // the DRIVE argument, relative to the working directory
    const char* workingDirectory;
    // Folder names in the scratch tree, passed to Volumes in this order, which is how a case sets
    // the order of the system's list.
    std::vector<std::string> mounted;
    Outcome outcome;
    std::vector<std::string> cameras; // the folders found, in order
    // A NotACamera case has to fill this in: find("") succeeds on any message, so an empty part
    // would check nothing.
    const char* errorPart = "";       // for NotACamera: words the message holds
};

// googletest finds this by argument-dependent lookup and prints the case's name on a failure,
// instead of the struct's raw bytes.
void PrintTo(const DiscoveryCase& c, std::ostream* out) {
    *out << c.name;
}

class Discovery : public testing::TestWithParam<DiscoveryCase> {};

TEST_P(Discovery, FindsTheCameraToOpen) {
    const DiscoveryCase& c = GetParam();
    CameraFolders folders;
    // Stays without a value when the case gives no folder, which is a different question to
    // FindCamera than an empty path.
    std::optional<std::filesystem::path> given;
    if (c.given)
        given = *c.given;

    // The given path goes in as it was typed. Joining it to the working directory is left to
    // FindCamera and is part of what is tested.
    const platform::CameraSearch search =
        platform::FindCamera(given, folders / c.workingDirectory, folders.Volumes(c.mounted));

    EXPECT_EQ(search.outcome, c.outcome);
    std::vector<std::filesystem::path> expected;
    // Only the expected side is tidied, so FindCamera has to return tidy roots itself:
    // "../card/DCIM/" from "start" must come back as the tree's "card", with neither "start/.."
    // nor a trailing slash.
    for (const std::string& camera : c.cameras)
        expected.push_back((folders / camera).lexically_normal());
    std::vector<std::filesystem::path> actual;
    for (const auto& camera : search.cameras)
        actual.push_back(camera.root);
    // Comparing the vectors checks the order and the absence of duplicates as well as the folders
    // themselves.
    EXPECT_EQ(actual, expected);
    if (c.outcome == Outcome::NotACamera) {
        // The message must name the folder as resolved: "../gone" from "start" appears as the
        // tree's "gone". Reading `*c.given` requires every NotACamera case to give a folder.
        EXPECT_NE(search.error.find(
                      (folders / c.workingDirectory / *c.given).lexically_normal().string()),
                  std::string::npos)
            << search.error;
        EXPECT_NE(search.error.find(c.errorPart), std::string::npos) << search.error;
    } else {
        // None and Several are answers and not errors, so they leave the message empty just as
        // Found does.
        EXPECT_EQ(search.error, "");
    }
}

// Together the cases fix an order of precedence. A given folder wins over a mounted camera, and if
// it is no camera the search ends there instead of falling back to the mounted one. With nothing
// given, a working directory that is a camera wins over the mounts, and only then do the mounts
// count. A given picture folder leads one level up to its card, but "DCIM/100MEDIA", two levels
// down, does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, Discovery,
    testing::Values(
        DiscoveryCase{
            "givenCamera", "../camera-b", "start", {"camera-a"}, Outcome::Found, {"camera-b"}},
        DiscoveryCase{
            "givenRelativeToWorkingDirectory", "../card", "start", {}, Outcome::Found, {"card"}},
        // What a desktop hands over for a plugged card may be its picture folder.
        DiscoveryCase{
            "givenPictureFolderOfACard", "../card/DCIM", "start", {}, Outcome::Found, {"card"}},
        DiscoveryCase{
            "givenPictureFolderWithSlash", "../card/DCIM/", "start", {}, Outcome::Found, {"card"}},
        DiscoveryCase{"givenFolderInsidePictureFolder",
                      "../card/DCIM/100MEDIA",
                      "start",
                      {},
                      Outcome::NotACamera,
                      {},
                      "ActionConfig"},
        DiscoveryCase{"givenPictureFolderOfNoCamera",
                      "../empty-stick/DCIM",
                      "start",
                      {"camera-a"},
                      Outcome::NotACamera,
                      {},
                      "ActionConfig"},
        DiscoveryCase{"givenFolderIsNoCamera",
                      "../empty-stick",
                      "start",
                      {"camera-a"},
                      Outcome::NotACamera,
                      {},
                      "ActionConfig"},
        DiscoveryCase{"givenFolderIsMissing",
                      "../gone",
                      "start",
                      {"camera-a"},
                      Outcome::NotACamera,
                      {},
                      "no such folder"},
        DiscoveryCase{"givenPathIsAFile",
                      "../plain-file",
                      "start",
                      {},
                      Outcome::NotACamera,
                      {},
                      "not a folder"},
        DiscoveryCase{"givenFolderHoldsAConfigFolder",
                      "../folder-named-config",
                      "start",
                      {},
                      Outcome::NotACamera,
                      {},
                      "ActionConfig"},
        DiscoveryCase{"workingDirectoryIsACamera",
                      std::nullopt,
                      "card",
                      {"camera-a"},
                      Outcome::Found,
                      {"card"}},
        DiscoveryCase{"oneMountedCamera",
                      std::nullopt,
                      "start",
                      {"empty-stick", "camera-a"},
                      Outcome::Found,
                      {"camera-a"}},
        // Ordered by label (here the folder's name), not as the system listed them.
        DiscoveryCase{"twoMountedCameras",
                      std::nullopt,
                      "start",
                      {"camera-b", "empty-stick", "camera-a"},
                      Outcome::Several,
                      {"camera-a", "camera-b"}},
        DiscoveryCase{"sameRootListedTwice",
                      std::nullopt,
                      "start",
                      {"camera-a", "camera-a"},
                      Outcome::Found,
                      {"camera-a"}},
        DiscoveryCase{
            "noMountedCamera", std::nullopt, "start", {"empty-stick", "start"}, Outcome::None, {}},
        DiscoveryCase{"configFolderIsNoCamera",
                      std::nullopt,
                      "start",
                      {"folder-named-config"},
                      Outcome::None,
                      {}}),
    [](const testing::TestParamInfo<DiscoveryCase>& info) { return std::string(info.param.name); });

TEST(DiscoveryLabels, MountedCameraKeepsItsLabelAndFreeSpace) {
    CameraFolders folders;
    const auto search =
        platform::FindCamera(std::nullopt, folders / "start", folders.Volumes({"camera-a"}));
    // An assertion and not an expectation, because front() on an empty vector is undefined.
    ASSERT_EQ(search.cameras.size(), 1u);
    EXPECT_EQ(search.cameras.front().label, "camera-a");
    // The 1000 is the figure Volumes put into the list, so it must arrive here unchanged.
    EXPECT_EQ(search.cameras.front().bytesFree, 1000);
}

// A given folder is found without asking its volume for the free space, which only a list of
// cameras shows (a FAT driver may count the whole table of a card to answer).
TEST(DiscoveryLabels, GivenFolderIsFoundWithoutItsFreeSpace) {
    CameraFolders folders;
    const auto search =
        platform::FindCamera(std::string("../card"), folders / "start", folders.Volumes({}));
    ASSERT_EQ(search.cameras.size(), 1u);
    EXPECT_EQ(search.cameras.front().root, (folders / "start/../card").lexically_normal());
    // -1 marks the free space as not asked for; 0 couldn't do that, as it is also what a full
    // volume has.
    EXPECT_EQ(search.cameras.front().bytesFree, -1);
}

// One line of a mount table: the file system's type and what is mounted, with the answer expected
// for the pair.
struct FileSystemCase {
    const char* type;
    const char* source;
    bool neverACamera;
};

class FileSystemKinds : public testing::TestWithParam<FileSystemCase> {};

// Network shares are never asked: one whose server has gone would hold the search.
TEST_P(FileSystemKinds, NetworkAndKernelFileSystemsAreNeverACamera) {
    // The function gets nothing but the two strings, so the shares named in the table need not
    // exist for the test to run.
    EXPECT_EQ(platform::NeverACamera(GetParam().type, GetParam().source), GetParam().neverACamera);
}

// Type and source both matter. "fuse.sshfs" is ruled out and "fuse.fusefat" is not, so the "fuse."
// prefix settles nothing, and "fuse.unknown" is ruled out with "host:/folder" as its source.
INSTANTIATE_TEST_SUITE_P(Table, FileSystemKinds,
                         testing::Values(FileSystemCase{"nfs4", "server:/export", true},
                                         FileSystemCase{"cifs", "//server/share", true},
                                         FileSystemCase{"fuse.sshfs", "me@host:", true},
                                         FileSystemCase{"9p", "hostshare", true},
                                         FileSystemCase{"proc", "proc", true},
                                         FileSystemCase{"autofs", "systemd-1", true},
                                         FileSystemCase{"fuse.rclone", "remote:", true},
                                         // Something mounted from a host, whatever its type claims.
                                         FileSystemCase{"fuse.unknown", "host:/folder", true},
                                         FileSystemCase{"vfat", "/dev/sdb1", false},
                                         FileSystemCase{"exfat", "/dev/sdc1", false},
                                         FileSystemCase{"fuseblk", "/dev/sdd1", false},
                                         FileSystemCase{"fuse.fusefat", "/tmp/card.img", false},
                                         FileSystemCase{"tmpfs", "tmpfs", false}),
                         [](const testing::TestParamInfo<FileSystemCase>& info) {
                             // A type may hold a dot, which googletest doesn't allow in a case
                             // name: "fuse.sshfs", the third entry, becomes "fuse_sshfs_2". The
                             // index keeps names apart when two types come out the same.
                             std::string name;
                             // The cast to unsigned char matters because std::isalnum is undefined
                             // for negative values, which a plain char can hold.
                             for (const char c : std::string(info.param.type))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name + "_" + std::to_string(info.index);
                         });

// Outside the places of removable drives only the user's own mounts count: another user's
// folder there holding "ActionConfig" is no camera of this user's.
TEST(DiscoveryPlaces, AnotherUsersVolumeOutsideTheDrivePlacesIsLeftOut) {
    // Only root may give a folder away, so under an ordinary user the test is reported as skipped
    // and not as failed.
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give a folder to another user";
    CameraFolders folders;
    // Any owner other than the root user running the test would do. Only the folder changes hands;
    // the "ActionConfig" inside keeps its owner.
    ASSERT_EQ(::chown((folders / "camera-b").c_str(), 65534, 65534), 0);

    // Asks for the mounted cameras directly, with no given folder or working directory involved.
    // Both folders hold an "ActionConfig", so the owner is the only difference between them.
    const auto cameras = platform::MountedCameras(folders.Volumes({"camera-a", "camera-b"}));

    ASSERT_EQ(cameras.size(), 1u);
    // No lexically_normal() is needed here: Volumes joined the same tree path and name, with no
    // ".." in between.
    EXPECT_EQ(cameras.front().root, folders / "camera-a");
}

} // namespace
