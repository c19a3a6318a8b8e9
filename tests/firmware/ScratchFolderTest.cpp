// SPDX-License-Identifier: GPL-3.0-or-later
// A download's private folder that a killed window left in the temporary folder goes with the
// next download; what belongs to a running process, to another user or to nobody of ours stays.

#include "firmware/ScratchFolder.h"
#include "tests/support/EndedProcess.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

// A process that runs until the test ends it.
class RunningProcess {
public:
    RunningProcess() : pid(::fork()) {
        if (pid == 0) {
            ::pause();
            ::_exit(0);
        }
    }
    ~RunningProcess() {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    RunningProcess(const RunningProcess&) = delete;
    RunningProcess& operator=(const RunningProcess&) = delete;
    const pid_t pid;
};

std::string FolderName(pid_t pid) {
    return "action-companion-firmware." + std::to_string(pid) + ".a1B2c3";
}

void PutFile(const fs::path& file) {
    std::ofstream(file) << "part of an image";
}

// A temporary folder of the test's own, given to the program as TMPDIR while it lives.
class OwnTemporaryFolder {
public:
    OwnTemporaryFolder() {
        if (const char* given = std::getenv("TMPDIR"))
            before = given;
        std::string pattern = (fs::temp_directory_path() / "scratch-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            path = pattern;
        // Open to every user as /tmp is, for the case of a folder another user left.
        ::chmod(path.c_str(), 01777);
        ::setenv("TMPDIR", path.c_str(), 1);
    }
    ~OwnTemporaryFolder() {
        before ? ::setenv("TMPDIR", before->c_str(), 1) : ::unsetenv("TMPDIR");
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    OwnTemporaryFolder(const OwnTemporaryFolder&) = delete;
    OwnTemporaryFolder& operator=(const OwnTemporaryFolder&) = delete;
    fs::path path;

private:
    std::optional<std::string> before;
};

struct LeftEntry {
    const char* name;
    // Makes the entry in `folder` and returns its name there; empty when it can't be made here.
    std::string (*make)(const fs::path& folder, const RunningProcess& running);
    bool removed;
};

void PrintTo(const LeftEntry& entry, std::ostream* out) {
    *out << entry.name;
}

// An entry that the case holds locked until the test ends, as a live process does.
int heldLock = -1;

// A download's folder, with a part of an image in a folder of its own, of a process that ended.
std::string MakeEndedProcessFolder(const fs::path& folder) {
    const std::string name = FolderName(EndedProcess());
    fs::create_directories(folder / name / "inside");
    PutFile(folder / name / "inside" / "ActionCamera.bin");
    return name;
}

std::string FolderOfAnEndedProcess(const fs::path& folder, const RunningProcess&) {
    return MakeEndedProcessFolder(folder);
}

std::string FolderOfARunningProcess(const fs::path& folder, const RunningProcess& running) {
    const std::string name = FolderName(running.pid);
    fs::create_directory(folder / name);
    PutFile(folder / name / "ActionCamera.bin");
    return name;
}

std::string LockedFolderOfAnEndedNumber(const fs::path& folder, const RunningProcess&) {
    const std::string name = MakeEndedProcessFolder(folder);
    heldLock = ::open((folder / name).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::flock(heldLock, LOCK_EX);
    return name;
}

std::string LinkToAFolder(const fs::path& folder, const RunningProcess&) {
    fs::create_directory(folder / "target");
    PutFile(folder / "target" / "kept");
    const std::string name = FolderName(EndedProcess());
    fs::create_directory_symlink(folder / "target", folder / name);
    return name;
}

std::string PlainFile(const fs::path& folder, const RunningProcess&) {
    const std::string name = FolderName(EndedProcess());
    PutFile(folder / name);
    return name;
}

std::string FolderOfAnotherName(const fs::path& folder, const RunningProcess&) {
    const std::string name = "action-companion-firmwares." + std::to_string(EndedProcess()) + ".x";
    fs::create_directory(folder / name);
    return name;
}

std::string FolderNamingNoProcess(const fs::path& folder, const RunningProcess&) {
    const std::string name = "action-companion-firmware.a1B2c3";
    fs::create_directory(folder / name);
    return name;
}

std::string FolderOfAnotherUser(const fs::path& folder, const RunningProcess&) {
    const std::string name = MakeEndedProcessFolder(folder);
    constexpr uid_t nobody = 65534;
    if (::geteuid() != 0 || ::chown((folder / name).c_str(), nobody, nobody) != 0)
        return {};
    return name;
}

class LeftInTheTemporaryFolder : public testing::TestWithParam<LeftEntry> {
protected:
    void TearDown() override {
        if (heldLock >= 0)
            ::close(heldLock);
        heldLock = -1;
    }
};

TEST_P(LeftInTheTemporaryFolder, GoesWithTheNextDownloadOnlyWhenItsProcessEnded) {
    const OwnTemporaryFolder temporary;
    ASSERT_FALSE(temporary.path.empty());
    const RunningProcess running;
    const std::string name = GetParam().make(temporary.path, running);
    if (name.empty())
        GTEST_SKIP() << "another user's folder is made by root only";

    const ScratchFolder download;

    ASSERT_FALSE(download.Path().empty());
    EXPECT_EQ(download.Path().parent_path(), temporary.path);
    EXPECT_EQ(fs::symlink_status(temporary.path / name).type() == fs::file_type::not_found,
              GetParam().removed);
    if (fs::exists(temporary.path / "target")) {
        EXPECT_TRUE(fs::exists(temporary.path / "target" / "kept")) << "a link was followed";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Entries, LeftInTheTemporaryFolder,
    testing::Values(LeftEntry{"folderOfAnEndedProcess", FolderOfAnEndedProcess, true},
                    LeftEntry{"folderOfARunningProcess", FolderOfARunningProcess, false},
                    // A number another PID namespace may use for a process still downloading.
                    LeftEntry{"lockedFolderOfAnEndedNumber", LockedFolderOfAnEndedNumber, false},
                    LeftEntry{"linkToAFolder", LinkToAFolder, false},
                    LeftEntry{"plainFile", PlainFile, false},
                    LeftEntry{"folderOfAnotherName", FolderOfAnotherName, false},
                    LeftEntry{"folderNamingNoProcess", FolderNamingNoProcess, false},
                    LeftEntry{"folderOfAnotherUser", FolderOfAnotherUser, false}),
    [](const testing::TestParamInfo<LeftEntry>& info) { return std::string(info.param.name); });

TEST(ScratchFolder, TwoDownloadsOfOneProcessKeepEachOthersFolder) {
    const OwnTemporaryFolder temporary;
    const ScratchFolder first;
    ASSERT_FALSE(first.Path().empty());
    PutFile(first.Path() / "update.txt");

    const ScratchFolder second;

    EXPECT_TRUE(fs::exists(first.Path() / "update.txt"));
    EXPECT_NE(second.Path(), first.Path());
}

} // namespace
