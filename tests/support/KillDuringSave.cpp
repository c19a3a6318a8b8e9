// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/KillDuringSave.h"

#include "platform/FileCalls.h"
#include "platform/SafeFile.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

// Tries out, step by step, whether a save survives sudden death of the process. Each round puts
// the old text back and forks a child, which wraps the platform's file calls in a shared counter
// and exits just before call number `killAt`. The parent then reads the file, judges the child's
// exit code, clears what was left behind and goes on to the next call. The wrappers exist only in
// the child's copy of memory, so the parent's file calls stay unwrapped.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

int KillEverySaveStep(const fs::path& folder) {
    const fs::path file = folder / "ActionConfig";
    const std::string oldText = "[1,3,2,1,1,3,4,7,44,13,5,0,2,1,]\r\n[1,1,1,1,1,0,0,0,]\r\n";
    const std::string newText = "[1,3,2,1,1,3,4,7,44,13,5,0,2,12,]\r\n";
    int killPoints = 0;
    // Needs no upper bound: if a save makes 9 calls, rounds 1 to 9 are cut off, round 10 never
    // reaches its call, and 9 is returned.
    for (int killAt = 1;; ++killAt) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << oldText;
        const pid_t child = ::fork();
        if (child < 0) {
            ADD_FAILURE() << "fork failed";
            return killPoints;
        }
        if (child == 0) {
            int calls = 0;
            auto& layer = platform::CurrentFileCalls();
            const auto countOrDie = [&] {
                if (++calls == killAt)
                    ::_exit(2);
            };
            // The init capture copies the present function before the assignment replaces it; a
            // capture by reference would make the wrapper call itself.
            layer.open = [&, real = layer.open](const char* p, int f, mode_t m) {
                countOrDie();
                return real(p, f, m);
            };
            // The new text is 35 bytes, so at 7 bytes a call it takes at least five writes, which
            // gives kill points in the middle of the data.
            layer.write = [&, real = layer.write](int fd, const void* b, size_t n) {
                countOrDie();
                return real(fd, b, std::min<size_t>(n, 7));
            };
            layer.fsync = [&, real = layer.fsync](int fd) {
                countOrDie();
                return real(fd);
            };
            layer.close = [&, real = layer.close](int fd) {
                countOrDie();
                return real(fd);
            };
            layer.rename = [&, real = layer.rename](const char* a, const char* b,
                                                    unsigned int flags) {
                countOrDie();
                return real(a, b, flags);
            };
            const bool saved =
                static_cast<bool>(platform::ReplaceFile(file, newText, platform::IfMissing::Fail));
            ::_exit(saved ? 0 : 1);
        }
        int status = 0;
        if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
            ADD_FAILURE() << "the saving child did not end normally";
            return killPoints;
        }
        const std::string onDisk = ReadFile(file);
        EXPECT_TRUE(onDisk == oldText || onDisk == newText) << "killed before call " << killAt;
        // Exit code 2 comes from `countOrDie`; another code means `ReplaceFile` returned, and then
        // it must have succeeded.
        if (WEXITSTATUS(status) != 2) {
            EXPECT_EQ(WEXITSTATUS(status), 0);
            EXPECT_EQ(onDisk, newText);
            return killPoints;
        }
        // Reached only after a kill, so here the count equals `killAt`.
        ++killPoints;
        // What the killed save left behind; a driver may show the volume label as a file.
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path() != file &&
                entry.path().filename().string().find("ActionConfig") != std::string::npos)
                fs::remove(entry.path());
    }
}
