// SPDX-License-Identifier: GPL-3.0-or-later
#include "footage/CardFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <strings.h>

namespace footage {
namespace {

// Lists the regular files below a card's DCIM folder without following a link anywhere below the
// root. ListCardFiles finds the folder's real spelling, opens it and hands the descriptor to
// WalkFolder, which calls itself for each subfolder. All of them fill one CardListing: a failure
// before the walk sets its error and fault and ends the listing, while a failure inside the walk
// only adds a skipped entry and the walk goes on.
constexpr int folderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
// Camera cards hold a few levels (DCIM/100MEDIA); a loop of bind mounts must not walk for ever.
constexpr int deepestFolder = 16;

// Two seconds and 500 ns become 2,000,000,500. The cast comes before the multiplication so that it
// is done in 64 bits.
std::int64_t Nanoseconds(const struct timespec& time) {
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

// The name of the root's entry that is "DCIM" in any case.
std::optional<std::string> FindDcimName(const std::filesystem::path& cardRoot,
                                        CardListing& listing) {
    DIR* root = ::opendir(cardRoot.c_str());
    if (!root) {
        const std::string why = std::strerror(errno);
        listing.error = "can't read the card: " + why;
        listing.fault = {ImportProblem::CardUnreadable, {why}};
        return std::nullopt;
    }
    std::optional<std::string> found;
    while (const dirent* entry = ::readdir(root))
        if (::strcasecmp(entry->d_name, "DCIM") == 0) {
            // The entry's own spelling is kept, such as "dcim", because a case-sensitive mount
            // opens it under no other. The first match in directory order wins.
            found = entry->d_name;
            break;
        }
    ::closedir(root);
    if (!found) {
        listing.error = "the card has no DCIM folder, so there is no footage to import";
        listing.fault = {ImportProblem::NoDcim, {}};
    }
    return found;
}

// Takes over `folderFd`: once fdopendir succeeds, closedir closes it, and the failure path closes
// it by hand. The caller must not use it again.
void WalkFolder(int folderFd, const std::string& prefix, int depth, CardListing& listing) {
    DIR* folder = ::fdopendir(folderFd);
    if (!folder) {
        ::close(folderFd);
        listing.skipped.push_back({prefix, std::strerror(errno)});
        return;
    }
    while (const dirent* entry = ::readdir(folder)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        const std::string path = prefix + "/" + name;
        struct stat info {};
        // Asked relative to the open folder and without following links, so a link is seen as a
        // link and not as what it points to.
        if (::fstatat(::dirfd(folder), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            listing.skipped.push_back({path, std::strerror(errno)});
        } else if (S_ISREG(info.st_mode)) {
            listing.files.push_back(
                {path, name, static_cast<std::uint64_t>(info.st_size), Nanoseconds(info.st_mtim)});
        } else if (S_ISLNK(info.st_mode)) {
            listing.skipped.push_back({path, "a symbolic link, never followed"});
        } else if (!S_ISDIR(info.st_mode)) {
            listing.skipped.push_back({path, "not a regular file"});
        } else if (depth >= deepestFolder) {
            // DCIM is walked at depth 0, so a folder at depth 16 still has its files listed, but
            // folders inside it are skipped.
            listing.skipped.push_back({path, "folders nested too deep"});
        } else {
            // O_NOFOLLOW matters even after the check above: an entry swapped for a link in
            // between fails to open and is skipped.
            const int child = ::openat(::dirfd(folder), name.c_str(), folderFlags);
            if (child < 0)
                listing.skipped.push_back({path, std::strerror(errno)});
            else
                WalkFolder(child, path, depth + 1, listing);
        }
    }
    ::closedir(folder);
}

} // namespace

CardListing ListCardFiles(const std::filesystem::path& cardRoot) {
    CardListing listing;
    const auto dcim = FindDcimName(cardRoot, listing);
    if (!dcim)
        return listing;
    const int folder = ::open((cardRoot / *dcim).c_str(), folderFlags);
    if (folder < 0) {
        // Read before the strings are built, since those calls may change errno.
        const bool notAFolder = errno == ELOOP || errno == ENOTDIR;
        const std::string why = std::strerror(errno);
        listing.error = notAFolder ? *dcim + " on the card is not a folder but a link or a file; "
                                             "nothing outside the card is read"
                                   : "can't read " + *dcim + ": " + why;
        listing.fault = notAFolder ? ImportFault{ImportProblem::DcimNotAFolder, {*dcim}}
                                   : ImportFault{ImportProblem::CardUnreadable, {why}};
        return listing;
    }
    WalkFolder(folder, *dcim, 0, listing);
    // Directory order is arbitrary; sorting gives the same order on every run.
    std::ranges::sort(listing.files, {}, &CardFile::path);
    return listing;
}

} // namespace footage
