// SPDX-License-Identifier: GPL-3.0-or-later
#include "firmware/ImageOnCard.h"

#include "config/ActionConfigFile.h"
#include "config/RecordOperations.h"
#include "firmware/ByteSize.h"
#include "firmware/FirmwareHistory.h"
#include "firmware/FirmwareImage.h"
#include "firmware/Transfer.h"
#include "firmware/UpdateSource.h"
#include "firmware/VersionOrder.h"

#include "platform/Descriptor.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

using platform::Descriptor;

FirmwareProblem WriteProblem(const fs::path& file, int error) {
    if (error == ENOSPC)
        return {FirmwareFailure::NoRoom, file.string()};
    return {FirmwareFailure::WriteFailed, file.string() + ": " + std::strerror(error)};
}

std::optional<FirmwareProblem> CopyToPartFile(const fs::path& image, const fs::path& part,
                                              const std::atomic<bool>& stop) {
    Descriptor from(::open(image.c_str(), O_RDONLY | O_CLOEXEC));
    if (from.Get() < 0)
        return FirmwareProblem{FirmwareFailure::WriteFailed,
                               image.string() + ": " + std::strerror(errno)};
    // A new file only: never through a link, which on a card could lead to any file of the
    // user's, nor over a file someone put there (a hard link to another file among them).
    Descriptor to(::open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (to.Get() < 0)
        return WriteProblem(part, errno);
    std::vector<char> buffer(1024 * 1024);
    for (;;) {
        if (stop)
            return FirmwareProblem{FirmwareFailure::Stopped, {}};
        const ssize_t got = ::read(from.Get(), buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return FirmwareProblem{FirmwareFailure::WriteFailed,
                                   image.string() + ": " + std::strerror(errno)};
        if (got == 0)
            break;
        for (ssize_t done = 0; done < got;) {
            const ssize_t put =
                ::write(to.Get(), buffer.data() + done, static_cast<std::size_t>(got - done));
            if (put < 0 && errno == EINTR)
                continue;
            if (put < 0)
                return WriteProblem(part, errno);
            done += put;
        }
    }
    if (to.Close() != 0)
        return WriteProblem(part, errno);
    return std::nullopt;
}

} // namespace

std::optional<FirmwareProblem> PutImageOnCard(const fs::path& image, const FirmwareInfo& info,
                                              const fs::path& cardRoot,
                                              const std::atomic<bool>& stop) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(image, error);
    if (error)
        return FirmwareProblem{FirmwareFailure::WriteFailed,
                               image.string() + ": " + error.message()};
    // The old image goes when the new one replaces it, but both live on the card meanwhile.
    const std::optional<std::uint64_t> room = FreeSpaceOf(cardRoot);
    if (!room || *room < freeSpaceMargin || size > *room - freeSpaceMargin)
        return FirmwareProblem{
            FirmwareFailure::NoRoom,
            "needs " + FormatByteSize(size + freeSpaceMargin) + ", has " +
                (room ? FormatByteSize(*room) : std::string("an unknown amount"))};
    RemoveLeftoverPartFiles(cardRoot);
    const fs::path part = NewPartFile(cardRoot);
    std::optional<FirmwareProblem> problem = CopyToPartFile(image, part, stop);
    // Read back from the card: what counts is what the card holds.
    if (!problem)
        problem = CheckImageDigest(part, info);
    if (!problem && !MovePartFileToImage(part, cardRoot))
        problem = FirmwareProblem{FirmwareFailure::WriteFailed,
                                  ImageFile(cardRoot).string() + " could not be put in place"};
    if (problem)
        RemovePartFile(part);
    return problem;
}

std::optional<FirmwareProblem> CheckStillOffered(const std::string& version,
                                                 const fs::path& cardRoot) {
    const ActionConfigFile store(cardRoot / "ActionConfig");
    if (!store.Loaded())
        return FirmwareProblem{FirmwareFailure::WriteFailed, "\"ActionConfig\" can't be read"};
    VersionTexts recorded;
    ReadVersionStrings(store, recorded);
    const std::string newestHere =
        FirmwareHistory::Load().NewestInstalled(FirmwareHistory::CameraName(cardRoot)).value_or("");
    if (IsOfferedVersion(version, recorded.version, newestHere))
        return std::nullopt;
    return FirmwareProblem{FirmwareFailure::Replayed,
                           "the camera has firmware " + recorded.version + " by now"};
}
