// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CameraHook.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <vector>

// Starts the user's command in a child shell and turns the way it ended into text. HookEnvironment
// builds the child's variables as owned strings, and RunCameraHook passes pointers into them to
// posix_spawn, then blocks until the child is reaped.
extern char** environ;

namespace {

// This process's environment with the camera's two variables set (replaced when present).
std::vector<std::string> HookEnvironment(const std::filesystem::path& folder,
                                         const std::string& label) {
    std::vector<std::string> variables;
    const auto ours = [](std::string_view entry, std::string_view name) {
        // The "=" must follow at once, so a longer name such as ACTION_COMPANION_LABELS is kept.
        return entry.size() > name.size() && entry.starts_with(name) && entry[name.size()] == '=';
    };
    for (char** entry = environ; *entry; ++entry)
        if (!ours(*entry, hookFolderVariable) && !ours(*entry, hookLabelVariable))
            variables.emplace_back(*entry);
    variables.push_back(std::string(hookFolderVariable) + "=" + folder.string());
    variables.push_back(std::string(hookLabelVariable) + "=" + label);
    return variables;
}

} // namespace

std::optional<std::string> RunCameraHook(const std::string& command,
                                         const std::filesystem::path& folder,
                                         const std::string& label) {
    std::vector<std::string> environment = HookEnvironment(folder, label);
    std::vector<char*> envp;
    // envp points into `environment`, which must not change until the spawn has returned.
    for (std::string& variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::string shell = "/bin/sh", flag = "-c", text = command;
    char* argv[] = {shell.data(), flag.data(), text.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t child = 0;
    // posix_spawn returns the error number itself, so errno is not consulted here.
    const int failed = ::posix_spawn(&child, argv[0], &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0)
        return std::string("could not be started: ") + std::strerror(failed);

    int status = 0;
    // A signal handler in this process can interrupt the wait; the child still has to be reaped,
    // so the wait starts again.
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return std::string("could not be waited for: ") + std::strerror(errno);
    if (WIFSIGNALED(status))
        return "was ended by signal " + std::to_string(WTERMSIG(status));
    // An exit status has a meaning only after a normal end, so signals are ruled out first.
    if (WEXITSTATUS(status) != 0)
        return "ended with status " + std::to_string(WEXITSTATUS(status));
    return std::nullopt;
}
