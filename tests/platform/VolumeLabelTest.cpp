// SPDX-License-Identifier: GPL-3.0-or-later
// The names cameras are listed by, and the mount table they are found in.

#include "platform/VolumeLabel.h"
#include "platform/MountTable.h"
#include "tests/support/TempDrive.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The three inputs of one VolumeLabel call, in argument order, and the label expected. The name
// becomes the end of the test's name, so it must be unique in the suite and hold only letters,
// digits and underscores.
struct LabelCase {
    const char* name;
    const char* systemLabel;
    const char* device;
    const char* mountRoot;
    const char* label;
};

class VolumeLabelOrder : public testing::TestWithParam<LabelCase> {};

TEST_P(VolumeLabelOrder, SystemLabelThenDeviceThenMountFolder) {
    const LabelCase& c = GetParam();
    EXPECT_EQ(platform::VolumeLabel(c.systemLabel, c.device, c.mountRoot), c.label);
}

// From the second row on, the label expected is the last folder name of the mount root.
// "/run/media/me/SD/" must still give "SD", although filename() of a path that ends in a slash is
// empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, VolumeLabelOrder,
    testing::Values(LabelCase{"systemLabelFirst", "CAM_A", "/dev/null", "/media/me/X", "CAM_A"},
                    LabelCase{"unreadableDevice", "", "/no/such/device", "/media/me/X", "X"},
                    // A character device is never probed: it could block.
                    LabelCase{"characterDevice", "", "/dev/zero", "/media/me/X", "X"},
                    LabelCase{"fuseSource", "", "fusefat", "/media/me/CARD 2", "CARD 2"},
                    LabelCase{"trailingSlash", "", "", "/run/media/me/SD/", "SD"},
                    LabelCase{"rootHasNoName", "", "", "/", ""}),
    [](const testing::TestParamInfo<LabelCase>& info) { return std::string(info.param.name); });

struct ImageCase {
    const char* name;
    const char* make; // the command that formats the image "%", with the label "CAM LABEL"
};

class LabelOnImage : public testing::TestWithParam<ImageCase> {};

// Reading a label off an image needs no root: it is a plain file.
TEST_P(LabelOnImage, IsReadFromTheFileSystem) {
    TempDrive folder;
    const fs::path image = folder.Path() / "card.img";
    // resize_file needs a file that exists, so an empty one is made and closed first.
    std::ofstream(image).close();
    // 40 MiB is 81920 sectors of 512 bytes. At one sector per cluster (the "-s 1" of the Fat32
    // case) that leaves more than the 65525 clusters FAT32 calls for.
    fs::resize_file(image, 40 << 20);
    std::string command = GetParam().make;
    // Each command must hold a "%": without one, find gives npos and replace throws. The quotes
    // keep a path with spaces as one argument.
    command.replace(command.find('%'), 1, "'" + image.string() + "'");
    // A formatting tool that is not installed also ends here, as the shell then returns a nonzero
    // status.
    if (std::system((command + " >/dev/null 2>&1").c_str()) != 0)
        GTEST_SKIP() << "could not run: " << command;
    EXPECT_EQ(platform::LabelOnDevice(image), "CAM LABEL");

    // The temporary stream closes at the end of the statement, so the 14 bytes are in the file
    // before the next look. The answer must then be nullopt, not an empty label or the one read
    // before.
    std::ofstream(image, std::ios::trunc) << "no file system";
    EXPECT_EQ(platform::LabelOnDevice(image), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    FileSystems, LabelOnImage,
    testing::Values(ImageCase{"Fat16", "mkfs.vfat -F 16 -n 'CAM LABEL' %"},
                    ImageCase{"Fat32", "mkfs.vfat -F 32 -s 1 -n 'CAM LABEL' %"},
                    ImageCase{"ExFat", "mkfs.exfat -L 'CAM LABEL' %"}),
    [](const testing::TestParamInfo<ImageCase>& info) { return std::string(info.param.name); });

TEST(MountTable, GivesEveryMountWithItsEscapesUndone) {
    // Seven lines give six entries: "short line" is dropped. Only the first row has a field
    // ("shared:1") between the options and the "-", so the type cannot be taken from a fixed
    // position. The last line has no newline and still counts.
    const std::string table("22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
                            "60 22 8:17 / /media/me/MY\\040CAMERA rw - vfat /dev/sdb1 rw\n"
                            "61 22 0:40 / /media/me/back\\134slash rw - fuse.fusefat fusefat rw\n"
                            "short line\n"
                            "x 22 0:42 / /media/me/trailing\\040 rw - vfat /dev/my\\040card rw\n"
                            "63 22 0:43 / /media/me/not\\08octal rw\n"
                            "62 22 0:41 /sub /mnt/bind rw - ext4 /dev/sda1 rw");
    // Escapes are three octal digits: \040 is 32, a space, and \134 is 64 + 24 + 4 = 92, a
    // backslash. In \08o the 8 is no octal digit, so the text stays as it is. An id that is no
    // number ("x") becomes -1 and its mount is kept.
    const struct {
        long id;
        fs::path point;
        std::string type, source;
    } expected[] = {
        {22, "/", "ext4", "/dev/sda1"},
        {60, "/media/me/MY CAMERA", "vfat", "/dev/sdb1"},
        {61, "/media/me/back\\slash", "fuse.fusefat", "fusefat"},
        {-1, "/media/me/trailing ", "vfat", "/dev/my card"}, // an escape ends the field
        {63, "/media/me/not\\08octal", "", ""},              // no "-": no type or source
        {62, "/mnt/bind", "ext4", "/dev/sda1"},
    };
    const std::vector<platform::MountEntry> entries = platform::ParseMountTable(table);
    // An assert, since the loop indexes expected by the size of entries.
    ASSERT_EQ(entries.size(), std::size(expected));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].id, expected[i].id) << i;
        EXPECT_EQ(entries[i].point, expected[i].point) << i;
        EXPECT_EQ(entries[i].type, expected[i].type) << i;
        EXPECT_EQ(entries[i].source, expected[i].source) << i;
    }
}

} // namespace
