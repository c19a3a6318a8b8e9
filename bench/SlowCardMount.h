// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "bench/CardCalls.h"

#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace bench {

// How long a flush of the card model takes: what a USB card reader's flush takes.
inline constexpr int slowCardFlushMs = 40;
// How long each other call of the slow-read model takes (look-up, stat, open, read, folder read).
inline constexpr int slowReadCallMs = 3;

// A card model for the benchmark: the slow-card-fs pass-through file system mounted over a folder
// in the run's own folder in tmpfs (card_mounts::RunFolder), whose flushes take slowCardFlushMs
// more; its mount is owned by card_mounts until the destructor takes it down. Where FUSE can't be
// mounted (no /dev/fuse, no permission), the folder is used directly and Environment() asks the
// program's file-call seam for the same delay instead.
class SlowCardMount {
public:
    // `fileSystem` is the slow-card-fs program; `name` names its folders in the run's folder. With
    // `callMs`, every call but a write takes that long too and calls are served one at a time. A
    // `readMiBPerSecond` above 0 caps its file reads at that rate, and ReadsSoFar() counts them.
    // With `logCalls`, the model logs each call with the process that made it (CallLog).
    SlowCardMount(const std::string& fileSystem, const std::string& name, int callMs = 0,
                  int readMiBPerSecond = 0, bool logCalls = false);
    ~SlowCardMount();
    SlowCardMount(const SlowCardMount&) = delete;
    SlowCardMount& operator=(const SlowCardMount&) = delete;

    // Where the card is: the mount point, or the plain folder when nothing could be mounted.
    const std::filesystem::path& Path() const { return card; }
    // The folder the card passes through to: files made there are on the card, as a
    // card written in another reader is, without a call to the model.
    const std::filesystem::path& Backing() const { return backing; }
    bool Mounted() const { return fuse > 0; }
    // What the programs run on the card need in their environment ("NAME=value").
    std::vector<std::string> Environment() const;
    // "FUSE, 40 ms flush" or "file-call seam, 40 ms flush".
    std::string Description() const;
    // What the card answered so far (nothing where it is not mounted).
    CardCalls Calls() const;
    // The files opened and the bytes read through the mount so far, where reads are capped.
    struct Reads {
        long long opens = 0;
        long long bytes = 0;
    };
    Reads ReadsSoFar() const;
    // The model's log of the calls so far, one "kind path process parent" a line (empty without
    // `logCalls`).
    std::string CallLog() const;

private:
    std::filesystem::path backing;
    std::filesystem::path mountPoint;
    std::filesystem::path card;
    pid_t fuse = -1;
    int callMs = 0;
};

// Replaces `file` with `bytes` the plainest durable way: a new file written and flushed, renamed
// over it, the folder flushed. Where the card is not mounted, the seam's delay is added here.
void DurablyReplace(const std::filesystem::path& file, const std::string& bytes,
                    const SlowCardMount& card);

} // namespace bench
