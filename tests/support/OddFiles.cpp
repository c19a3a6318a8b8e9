// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/OddFiles.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

// Plants entries that are not the plain file a program expects, and describes whole folders so
// that a test can compare them. `MakeOddFile` creates the parent folders, then picks the system
// call for the kind, with `MakeSocket` doing the longer work for sockets. `SnapshotOf` turns a
// tree into a sorted map of text, which can be taken before and after the code under test runs and
// compared with `==`.
const char* NameOf(OddFile kind) {
    switch (kind) {
    case OddFile::Fifo:
        return "fifo";
    case OddFile::Socket:
        return "socket";
    case OddFile::Device:
        return "device";
    case OddFile::LinkOffTheDrive:
        return "linkOffTheDrive";
    case OddFile::Folder:
        return "folder";
    case OddFile::OverSize:
        return "overSize";
    }
    return "?";
}

namespace {

bool MakeSocket(const fs::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // `>=` keeps a byte for the terminating zero that `strcpy` writes: with the 108 bytes Linux
    // gives `sun_path`, a path of 107 bytes still fits.
    if (path.string().size() >= sizeof address.sun_path)
        return false;
    std::strcpy(address.sun_path, path.c_str());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // Bound and closed: the socket file stays, and nobody answers on it.
    const bool bound =
        fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0)
        ::close(fd);
    return bound;
}

} // namespace

bool MakeOddFile(OddFile kind, const fs::path& path, const fs::path& outside) {
    std::error_code error;
    // The error is not looked at here, because without its parent folder the entry can't be made
    // and the call below fails in turn.
    fs::create_directories(path.parent_path(), error);
    switch (kind) {
    case OddFile::Fifo:
        return ::mkfifo(path.c_str(), 0644) == 0;
    case OddFile::Socket:
        return MakeSocket(path);
    case OddFile::Device:
        // The same device as /dev/null: reading it would end at once, but it is no file.
        return ::mknod(path.c_str(), S_IFCHR | 0644, makedev(1, 3)) == 0;
    // The target is a real file with settings in it, so following the link would work. A link
    // named `a.ini` leads to `target-of-a.ini` in `outside`.
    case OddFile::LinkOffTheDrive: {
        const fs::path target = outside / ("target-of-" + path.filename().string());
        std::ofstream(target, std::ios::binary) << "[Setting]\r\nLanguage=English\r\n";
        fs::create_symlink(target, path, error);
        return !error;
    }
    // Also false when a folder already stands there, since `create_directory` gives true only for
    // one it made.
    case OddFile::Folder:
        return fs::create_directory(path, error);
    case OddFile::OverSize: {
        // Sparse: 2 GiB of nothing, costing no room on the disk.
        std::ofstream(path, std::ios::binary) << "[1,3,1,1,1,1,0,0,0,0,0,0,0,0,]\r\n";
        // 2 << 30 is 2147483648, one more than a signed 32-bit integer holds, hence the wide type
        // for the shift.
        fs::resize_file(path, std::uintmax_t{2} << 30, error);
        return !error;
    }
    }
    return false;
}

std::map<std::string, std::string> SnapshotOf(const fs::path& folder) {
    std::map<std::string, std::string> entries;
    std::error_code error;
    for (fs::recursive_directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().lexically_relative(folder).string();
        std::error_code statusError;
        // Looks at the link itself, not at what it leads to. The kind is known before anything is
        // opened, so a fifo, which could block a reader, is only described.
        const fs::file_status status = entry->symlink_status(statusError);
        // Both numbers are written in decimal, so permissions of 0644 appear as 420.
        std::string description = std::to_string(static_cast<int>(status.type())) + ":" +
                                  std::to_string(static_cast<int>(status.permissions()));
        if (fs::is_regular_file(status)) {
            const auto size = fs::file_size(entry->path(), statusError);
            // Above 1 MiB only the size is noted, which keeps the 2 GiB file from being read into
            // memory.
            if (size > (1u << 20)) {
                description += ":size " + std::to_string(size);
            } else {
                std::ifstream in(entry->path(), std::ios::binary);
                description += ":" + std::string(std::istreambuf_iterator<char>(in),
                                                 std::istreambuf_iterator<char>());
            }
        } else if (fs::is_symlink(status)) {
            description += ":" + fs::read_symlink(entry->path(), statusError).string();
        }
        entries[name] = description;
    }
    return entries;
}
