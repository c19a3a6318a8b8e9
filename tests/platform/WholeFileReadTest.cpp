// SPDX-License-Identifier: GPL-3.0-or-later
// The read of a whole file: in as few read calls as its size allows; asked for what it saw, the
// same answer and nothing seen of what is no plain file; and a save that follows it takes what
// it saw instead of looking at the old file again.

#include "platform/SafeFile.h"
#include "tests/support/FileCallCounts.h"
#include "tests/support/TempDrive.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <utility>

namespace {

namespace fs = std::filesystem;
using platform::FileFailure;

struct SizeCase {
    const char* name;
    std::size_t size;
    int readCalls;
};

void PrintTo(const SizeCase& c, std::ostream* out) {
    *out << c.name;
}

class PlainFileSizes : public testing::TestWithParam<SizeCase> {};

// A read that stops short at the size the open found is the end; a read that fills the buffer
// is followed by another.
TEST_P(PlainFileSizes, AreReadWholeInTheFewestCalls) {
    TempDrive drive;
    std::string content(GetParam().size, '\0');
    for (std::size_t i = 0; i < content.size(); ++i)
        content[i] = static_cast<char>('a' + i % 26);
    drive.Write("f", content);
    struct stat info {};
    ASSERT_EQ(::stat("f", &info), 0);
    FileCallCounts counts;
    std::string bytes;
    std::optional<platform::SeenFile> seen;

    ASSERT_TRUE(platform::ReadWholeFile("f", bytes, platform::ReadOptions{.seen = &seen}));

    EXPECT_EQ(bytes, content);
    EXPECT_EQ(counts.Reads(), GetParam().readCalls);
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(seen->status.inode, info.st_ino);
    EXPECT_EQ(seen->status.device, info.st_dev);
    EXPECT_EQ(seen->status.mode, info.st_mode);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlainFileSizes,
    testing::Values(SizeCase{"empty", 0, 1}, SizeCase{"oneByte", 1, 1},
                    SizeCase{"aCameraFile", 160, 1}, SizeCase{"oneBufferLessOne", 65535, 1},
                    SizeCase{"oneBuffer", 65536, 2}, SizeCase{"oneBufferAndOne", 65537, 2},
                    SizeCase{"theMostReadable", platform::maxCardFileBytes, 17}),
    [](const testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

struct ChangeCase {
    const char* name;
    // Done to "f" (holding "abc") at its first read call, before the read.
    std::function<void()> change;
    std::string expected;
};

void PrintTo(const ChangeCase& c, std::ostream* out) {
    *out << c.name;
}

class PlainFileChangedWhileRead : public testing::TestWithParam<ChangeCase> {};

// A file that is not the size the open found is read on to its end.
TEST_P(PlainFileChangedWhileRead, IsReadToItsEnd) {
    TempDrive drive;
    drive.Write("f", "abc");
    FileCallCounts counts;
    auto& calls = platform::CurrentFileCalls();
    calls.read = [real = calls.read, change = GetParam().change,
                  first = true](int fd, void* buffer, size_t size) mutable {
        if (std::exchange(first, false))
            change();
        return real(fd, buffer, size);
    };
    std::string bytes;

    ASSERT_TRUE(platform::ReadWholeFile("f", bytes));

    EXPECT_EQ(bytes, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlainFileChangedWhileRead,
    testing::Values(
        ChangeCase{"grown", [] { std::ofstream("f", std::ios::app | std::ios::binary) << "defgh"; },
                   "abcdefgh"},
        ChangeCase{"shrunk", [] { fs::resize_file("f", 1); }, "a"}),
    [](const testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

// What is no plain file gets the same answer whether the read is asked for what it saw or not,
// and is never seen.
TEST(WholeFileReadSeen, RefusesWhatTheReadWithoutItRefuses) {
    TempDrive drive;
    drive.Write("plain", "x");
    fs::create_directory("folder");
    ASSERT_EQ(::mkfifo("fifo", 0644), 0);
    fs::create_symlink("/etc/hostname", "outside");
    fs::create_symlink("plain", "inside");
    drive.Write("large", std::string(platform::maxCardFileBytes + 1, 'x'));
    const std::map<std::string, FileFailure> cases = {
        {"folder", FileFailure::NotAFile},  {"fifo", FileFailure::NotAFile},
        {"outside", FileFailure::NotAFile}, {"missing", FileFailure::Disconnected},
        {"large", FileFailure::TooLarge},   {"inside", FileFailure::None},
    };
    for (const auto& [name, failure] : cases) {
        std::string plain;
        std::string whole;
        std::optional<platform::SeenFile> seen;
        EXPECT_EQ(
            platform::ReadWholeFile(name, plain, platform::ReadOptions{.seen = &seen}).failure,
            failure)
            << name;
        EXPECT_EQ(platform::ReadWholeFile(name, whole).failure, failure) << name;
        EXPECT_EQ(plain, whole) << name;
        EXPECT_FALSE(seen.has_value() && name != "large") << name;
    }
}

struct SeenCase {
    const char* name;
    bool knownToDiffer;
    bool seen;
    // Opens of the old file by the save, and read calls (a file the size the open found is read
    // in one).
    int opens;
    int reads;
};

void PrintTo(const SeenCase& c, std::ostream* out) {
    *out << c.name;
}

class SaveAfterARead : public testing::TestWithParam<SeenCase> {};

// What the caller knows is not looked at again: bytes known to differ are not read, and a file
// seen by the read is not opened for its attributes.
TEST_P(SaveAfterARead, LooksOnlyAtWhatTheCallerDidNotSee) {
    TempDrive drive;
    drive.Write("f", "old content");
    ::chmod("f", 0600);
    std::string bytes;
    std::optional<platform::SeenFile> seen;
    ASSERT_TRUE(platform::ReadWholeFile("f", bytes, platform::ReadOptions{.seen = &seen}));
    ASSERT_TRUE(seen.has_value());
    platform::FileToWrite file{"f", "new content", platform::IfMissing::Fail};
    file.knownToDiffer = GetParam().knownToDiffer;
    if (GetParam().seen)
        file.seen = seen;
    FileCallCounts counts;

    ASSERT_TRUE(platform::ReplaceFiles(std::span(&file, 1)).front());

    EXPECT_EQ(drive.Read("f"), "new content");
    EXPECT_EQ(fs::status("f").permissions(), fs::perms::owner_read | fs::perms::owner_write);
    const auto opened = counts.Opened();
    EXPECT_EQ(opened.contains("f") ? opened.at("f") : 0, GetParam().opens);
    EXPECT_EQ(counts.Reads(), GetParam().reads);
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveAfterARead,
                         testing::Values(SeenCase{"nothingKnown", false, false, 2, 1},
                                         SeenCase{"bytesKnownToDiffer", true, false, 1, 0},
                                         SeenCase{"seenByTheRead", true, true, 0, 0}),
                         [](const testing::TestParamInfo<SeenCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
