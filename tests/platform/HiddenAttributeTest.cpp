// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FileCalls.h"
#include "platform/FileSystem.h"
#include "platform/SafeFile.h"
#include "tests/support/TempDrive.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/msdos_fs.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The card's answers to the FAT attribute calls: `held` when asked, or no answer where the file
// system has no such attributes; each set is counted and answered, each call's descriptor kept.
std::function<int(int, unsigned long, void*)>
FatAttributesAnswering(bool answersGet, std::uint32_t held, int& sets, std::vector<int>& fds) {
    // `held` is copied, but `sets` and `fds` are references, so the caller's variables must live
    // as long as this function stays installed.
    return [answersGet, held, &sets, &fds](int fd, unsigned long request, void* argument) {
        fds.push_back(fd);
        // A set is only counted; later questions still get the same `held`.
        if (request == FAT_IOCTL_SET_ATTRIBUTES) {
            ++sets;
            return 0;
        }
        if (!answersGet)
            return -1;
        *static_cast<std::uint32_t*>(argument) = held;
        return 0;
    };
}

TEST(HiddenAttributeOffFat, FailsAndChangesNothing) {
    TempDrive drive;
    drive.Write("setting.ini", "[Setting]\r\nLanguage=English\r\n");
    fs::create_directory(drive.Path() / "Language");
    // The file is made read-only first, so any attempt to stand in for the attribute by changing
    // permissions would show in the comparison below.
    fs::permissions(drive.Path() / "setting.ini", fs::perms::owner_read | fs::perms::group_read);

    for (const char* name : {"setting.ini", "Language"}) {
        const fs::perms before = fs::status(name).permissions();
        EXPECT_FALSE(platform::SetHiddenAttribute(name)) << name;
        EXPECT_FALSE(platform::HasHiddenAttribute(name)) << name;
        EXPECT_EQ(fs::status(name).permissions(), before) << name;
    }
    EXPECT_EQ(drive.Read("setting.ini"), "[Setting]\r\nLanguage=English\r\n");
}

TEST(HiddenAttributeOffFat, MissingFileFails) {
    TempDrive drive;
    EXPECT_FALSE(platform::SetHiddenAttribute("setting.ini"));
    // The failed call must not have created the file either.
    EXPECT_FALSE(drive.Exists("setting.ini"));
}

// The attribute is set only when the card's entry does not say exactly "hidden" already: each
// set writes the card's folder entry. The file system's answers come through the file calls.
TEST(HiddenAttributeCalls, SetOnlyWhenTheCardSaysOtherwise) {
    // "Exactly hidden" leaves the folder bit aside: ATTR_HIDDEN | ATTR_DIR needs no set, while
    // ATTR_HIDDEN | ATTR_RO needs one because of the extra read-only bit. Where the question
    // itself fails, no set is tried and the result is false.
    const struct {
        const char* name;
        bool answersGet;
        std::uint32_t held;
        int sets;
        bool result;
    } cases[] = {
        {"already hidden", true, ATTR_HIDDEN, 0, true},
        {"hidden folder", true, ATTR_HIDDEN | ATTR_DIR, 0, true},
        {"plain file", true, ATTR_ARCH, 1, true},
        {"hidden and read-only", true, ATTR_HIDDEN | ATTR_RO, 1, true},
        {"not a FAT file system", false, 0, 0, false},
    };
    TempDrive drive;
    drive.Write("setting.ini", "[Setting]\r\n");
    for (const auto& c : cases) {
        int sets = 0;
        std::vector<int> attributeFds;
        platform::CurrentFileCalls().ioctl =
            FatAttributesAnswering(c.answersGet, c.held, sets, attributeFds);
        EXPECT_EQ(platform::SetHiddenAttribute("setting.ini"), c.result) << c.name;
        EXPECT_EQ(sets, c.sets) << c.name;
    }
    platform::RestoreFileCalls();
}

// A read that is to hide its file asks and sets the attribute through the descriptor it reads
// from, and only sets it when the card says otherwise; the bytes come back whatever it says.
TEST(HiddenAttributeCalls, AReadHidesItsFileThroughItsOwnDescriptor) {
    const struct {
        const char* name;
        bool answersGet;
        std::uint32_t held;
        int sets;
    } cases[] = {
        {"already hidden", true, ATTR_HIDDEN, 0},
        {"plain file", true, ATTR_ARCH, 1},
        {"not a FAT file system", false, 0, 0},
    };
    TempDrive drive;
    drive.Write("setting.ini", "[Setting]\r\n");
    for (const auto& c : cases) {
        int sets = 0;
        std::vector<int> attributeFds;
        std::vector<int> readFds;
        auto& calls = platform::CurrentFileCalls();
        calls.ioctl = FatAttributesAnswering(c.answersGet, c.held, sets, attributeFds);
        // `real` takes a copy of the current read before the assignment replaces it; going through
        // `calls.read` inside the wrapper would call the wrapper itself without end.
        calls.read = [&, real = calls.read](int fd, void* buffer, size_t size) {
            readFds.push_back(fd);
            return real(fd, buffer, size);
        };
        std::string bytes;
        // The read has to succeed in the last case too, where the attribute can't be set: hiding
        // is an extra and must not cost the caller the bytes.
        EXPECT_TRUE(platform::ReadWholeFile("setting.ini", bytes,
                                            platform::ReadOptions{.makeHidden = true}))
            << c.name;
        EXPECT_EQ(bytes, "[Setting]\r\n") << c.name;
        EXPECT_EQ(sets, c.sets) << c.name;
        // Needed before front() below, which is undefined on an empty vector.
        ASSERT_FALSE(readFds.empty()) << c.name;
        for (const int fd : attributeFds)
            EXPECT_EQ(fd, readFds.front()) << c.name << ": the attribute went through another open";
        // Restored on each turn, or the next one would take this turn's wrapper for the real read
        // and reach variables that no longer exist.
        platform::RestoreFileCalls();
    }
}

// A small FAT file system mounted through a loop device, as the camera drive is. Needs root,
// mkfs.vfat and a kernel with vfat; `unavailable` says what was missing.
class VfatMount {
public:
    // Each step that fails leaves its reason in `unavailable` and `mounted` at false, so a test
    // can skip and the destructor undoes only what was done.
    VfatMount() {
        std::string pattern = (fs::temp_directory_path() / "vfat-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in the string itself, so `pattern` holds the real name
        // afterwards.
        if (!::mkdtemp(pattern.data())) {
            unavailable = "no temporary folder";
            return;
        }
        // Set only once the folder exists; an empty `folder` tells the destructor that there is
        // nothing to delete.
        folder = pattern;
        mountPoint = folder / "drive";
        const fs::path image = folder / "fat.img";
        fs::create_directory(mountPoint);
        std::ofstream(image, std::ios::binary).close();
        // resize_file needs an existing file, hence the empty one just made; 4 * 1024 * 1024 bytes
        // give a 4 MiB image.
        fs::resize_file(image, 4 * 1024 * 1024);
        // Asked first, so neither command below runs for a user who could not mount anyway.
        if (::geteuid() != 0)
            unavailable = "mounting needs root";
        else if (std::system(("mkfs.vfat '" + image.string() + "' >/dev/null 2>&1").c_str()) != 0)
            unavailable = "mkfs.vfat is missing";
        else if (std::system(("mount -o loop -t vfat '" + image.string() + "' '" +
                              mountPoint.string() + "' >/dev/null 2>&1")
                                 .c_str()) != 0)
            unavailable = "this machine can't mount a vfat image";
        else
            mounted = true;
    }
    ~VfatMount() {
        // Unmounting comes before remove_all, which would otherwise delete inside the mounted
        // card. MNT_DETACH takes the mount out of the tree even when something still uses it.
        if (mounted)
            ::umount2(mountPoint.c_str(), MNT_DETACH);
        std::error_code ignored;
        if (!folder.empty())
            fs::remove_all(folder, ignored);
    }
    // A copy would unmount and delete the same folder a second time.
    VfatMount(const VfatMount&) = delete;
    VfatMount& operator=(const VfatMount&) = delete;

    std::optional<std::string> unavailable;
    fs::path mountPoint;

private:
    fs::path folder;
    bool mounted = false;
};

// Asks the kernel directly and not through the platform functions, so the tests have a second
// opinion to compare with. An open that fails and a file system without these attributes both give
// nullopt.
std::optional<std::uint32_t> FatAttributes(const fs::path& path) {
    // Read-only opening also works for folders, which the test below needs.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::uint32_t attributes = 0;
    const bool read = ::ioctl(fd, FAT_IOCTL_GET_ATTRIBUTES, &attributes) == 0;
    ::close(fd);
    return read ? std::optional(attributes) : std::nullopt;
}

TEST(HiddenAttributeOnFat, SetsExactlyHiddenAndClearsReadOnly) {
    VfatMount drive;
    if (drive.unavailable)
        GTEST_SKIP() << *drive.unavailable;
    const fs::path file = drive.mountPoint / "setting.ini";
    const fs::path folder = drive.mountPoint / "Language";
    std::ofstream(file) << "[Setting]\r\n";
    fs::create_directory(folder);
    // vfat has no permission bits per user; taking away every write bit is what makes it set the
    // read-only attribute.
    fs::permissions(file, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    // Without the read-only bit at the start, its absence at the end would prove nothing.
    // Attributes that can't be read count as 0 and stop the test as well.
    ASSERT_NE(FatAttributes(file).value_or(0) & ATTR_RO, 0u) << "file did not become read-only";

    EXPECT_TRUE(platform::SetHiddenAttribute(file));
    EXPECT_TRUE(platform::SetHiddenAttribute(folder));

    // Equality, not a bit test: a read-only or archive bit left behind would fail here.
    EXPECT_EQ(FatAttributes(file), std::uint32_t{ATTR_HIDDEN});
    // The folder bit stays beside the hidden one, since it says what the entry is.
    EXPECT_EQ(FatAttributes(folder), std::uint32_t{ATTR_HIDDEN | ATTR_DIR});
    EXPECT_TRUE(platform::HasHiddenAttribute(file));
    EXPECT_TRUE(platform::HasHiddenAttribute(folder));
    // With the read-only attribute cleared, the owner's write permission shows again.
    EXPECT_NE(fs::status(file).permissions() & fs::perms::owner_write, fs::perms::none);
}

} // namespace
