// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace bench {

// How long a flush of the card model takes: what a USB card reader's flush takes.
inline constexpr int slowCardFlushMs = 40;

// A card model for the benchmark: the slow-card-fs pass-through file system mounted over a folder
// in tmpfs (/dev/shm), whose flushes take slowCardFlushMs more. Where FUSE can't be mounted (no
// /dev/fuse, no permission), the folder is used directly and Environment() asks the program's
// file-call seam for the same delay instead.
class SlowCardMount {
public:
    // `fileSystem` is the slow-card-fs program; `name` names the folders under tmpfs. A
    // `readMiBPerSecond` above 0 caps its reads at that rate, and ReadsSoFar() counts them.
    SlowCardMount(const std::string& fileSystem, const std::string& name, int readMiBPerSecond = 0);
    ~SlowCardMount();
    SlowCardMount(const SlowCardMount&) = delete;
    SlowCardMount& operator=(const SlowCardMount&) = delete;

    // Where the card is: the mount point, or the plain folder when nothing could be mounted.
    const std::filesystem::path& Path() const { return card; }
    bool Mounted() const { return fuse > 0; }
    // What the programs run on the card need in their environment ("NAME=value").
    std::vector<std::string> Environment() const;
    // "FUSE, 40 ms flush" or "file-call seam, 40 ms flush".
    std::string Description() const;
    // The files opened and the bytes read through the mount so far.
    struct Reads {
        long long opens = 0;
        long long bytes = 0;
    };
    Reads ReadsSoFar() const;
    // The folder behind the card, for filling it without going through the model.
    const std::filesystem::path& Backing() const { return backing; }

private:
    std::filesystem::path backing;
    std::filesystem::path mountPoint;
    std::filesystem::path card;
    pid_t fuse = -1;
};

// Replaces `file` with `bytes` the plainest durable way: a new file written and flushed, renamed
// over it, the folder flushed. Where the card is not mounted, the seam's delay is added here.
void DurablyReplace(const std::filesystem::path& file, const std::string& bytes,
                    const SlowCardMount& card);

} // namespace bench
