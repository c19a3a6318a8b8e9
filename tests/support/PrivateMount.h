// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>

// Gives this process a mount namespace of its own (once) in which mounts stay private; empty
// when that worked, else why not.
std::string EnterPrivateNamespace();

// A file system mounted for one test: a small tmpfs (a card that fills up) or a read-only view
// of a folder (a write-protected card). Mounts are made in a mount namespace of the test
// process alone, so none outlives it; where the machine does not allow mounting, `Error()` says
// why and the test skips.
class PrivateMount {
public:
    // A tmpfs of `kilobytes` at `folder` (created when missing).
    static PrivateMount Tmpfs(const std::filesystem::path& folder, int kilobytes);
    // `folder` mounted over itself, read-only.
    static PrivateMount ReadOnly(const std::filesystem::path& folder);

    ~PrivateMount();
    PrivateMount(PrivateMount&& other) noexcept;
    PrivateMount(const PrivateMount&) = delete;
    PrivateMount& operator=(const PrivateMount&) = delete;
    PrivateMount& operator=(PrivateMount&&) = delete;

    bool Mounted() const { return problem.empty(); }
    const std::string& Error() const { return problem; }

private:
    PrivateMount() = default;
    std::filesystem::path where;
    std::string problem;
};
