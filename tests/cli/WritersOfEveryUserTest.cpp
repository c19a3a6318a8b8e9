// SPDX-License-Identifier: GPL-3.0-or-later
// Two users, each with a runtime folder of their own or none at all, writing one camera with
// `action-companion-cli set` at once: they share the camera's write lock, so no run ends with
// status 0 unless its change is on the card, and none undoes the other's.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr uid_t nobody = 65534;
constexpr int rounds = 40;

// Field 3 (TV type) or field 13 (auto rotation) of record (1,3) as the card holds it now.
int GeneralField(const fs::path& config, std::size_t field) {
    std::ifstream in(config, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        if (!line.starts_with("[1,3,"))
            continue;
        std::size_t start = 1;
        for (std::size_t i = 1; i < field; ++i)
            start = line.find(',', start) + 1;
        return std::atoi(line.c_str() + start);
    }
    return -1;
}

struct Writer {
    uid_t user;
    const char* runtime; // nullptr: no runtime folder
    const char* key;
    std::size_t field;
    std::vector<std::pair<std::string, int>> values; // name, stored number
};

// One user's runs, one after another: before each, the card still holds what the last
// successful run set. Exits with 0 when every run succeeded and the card showed each; 1 when a
// success was lost on the card, 2 when a run failed.
[[noreturn]] void RunWriter(const Writer& writer, const fs::path& camera) {
    if (writer.user != 0 && (::setgid(writer.user) != 0 || ::setuid(writer.user) != 0))
        ::_exit(100);
    if (writer.runtime)
        ::setenv("XDG_RUNTIME_DIR", writer.runtime, 1);
    else
        ::unsetenv("XDG_RUNTIME_DIR");
    int lost = 0;
    int failed = 0;
    int expected = -1;
    for (int round = 0; round < rounds; ++round) {
        if (expected >= 0 && GeneralField(camera / "ActionConfig", writer.field) != expected)
            ++lost;
        const auto& [name, number] = writer.values[static_cast<std::size_t>(round) % 2];
        std::string assignment = std::string(writer.key) + "=" + name;
        std::string folder = camera.string();
        std::string set = "set";
        char* argv[] = {const_cast<char*>(CLI_PATH), set.data(), assignment.data(), folder.data(),
                        nullptr};
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
        pid_t run = -1;
        int status = 0;
        if (posix_spawn(&run, CLI_PATH, &files, nullptr, argv, environ) != 0 ||
            ::waitpid(run, &status, 0) != run)
            ::_exit(101);
        posix_spawn_file_actions_destroy(&files);
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
            expected = number;
        else
            ++failed;
    }
    if (expected >= 0 && GeneralField(camera / "ActionConfig", writer.field) != expected)
        ++lost;
    ::_exit(lost > 0 ? 1 : failed > 0 ? 2 : 0);
}

TEST(WritersOfEveryUser, NeverReportAChangeTheCardDoesNotKeep) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to run a second user's writer";
    std::string pattern = (fs::temp_directory_path() / "every-user-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path base = pattern;
    const fs::path camera = base / "camera";
    const fs::path runtime = base / "runtime";
    fs::create_directories(camera);
    fs::create_directory(runtime);
    std::ofstream(camera / "ActionConfig", std::ios::binary)
        << "[1,1,1,1,1,0,0,0,0,0,0,0,0,0,]\r\n[1,2,1,1,0,0,0,0,0,0,0,0,0,0,]\r\n"
           "[1,3,1,1,1,1,4,7,44,13,5,0,1,1,]\r\n[2,V1.00,ActionCamera.bin,0,0,0,0,0,0,0,0,0,0,0,]"
           "           \r\n";
    // The other user may reach and write the camera, as on a card mounted for everyone.
    ::chmod(base.c_str(), 0755);
    ::chmod(camera.c_str(), 0777);
    ::chmod((camera / "ActionConfig").c_str(), 0666);
    ::chmod(runtime.c_str(), 0700);

    const Writer writers[] = {
        {0, runtime.c_str(), "tv-type", 3, {{"NTSC", 2}, {"PAL", 1}}},
        {nobody, nullptr, "auto-rotation", 13, {{"on", 2}, {"off", 1}}},
    };
    std::vector<pid_t> children;
    for (const Writer& writer : writers) {
        const pid_t child = ::fork();
        if (child == 0)
            RunWriter(writer, camera);
        ASSERT_GT(child, 0);
        children.push_back(child);
    }
    for (std::size_t i = 0; i < children.size(); ++i) {
        int status = 0;
        ASSERT_EQ(::waitpid(children[i], &status, 0), children[i]);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0)
            << writers[i].key
            << (WEXITSTATUS(status) == 1 ? ": a success lost on the card" : ": a run failed");
    }
    std::error_code ignored;
    fs::remove_all(base, ignored);
}

} // namespace
