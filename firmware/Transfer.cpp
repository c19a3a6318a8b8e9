// SPDX-License-Identifier: GPL-3.0-or-later
#include "firmware/Transfer.h"

#include "firmware/TransferLibrary.h"
#include "platform/OpenFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <mutex>

namespace {

constexpr long receiveBufferBytes = 256 * 1024;

std::mutex probeMutex;
std::filesystem::path trustedCertificates;
FreeSpaceProbe freeSpaceProbe;

std::optional<std::uint64_t> FileSystemFreeSpace(const std::filesystem::path& folder) {
    std::error_code error;
    const std::filesystem::space_info space = std::filesystem::space(folder, error);
    if (error)
        return std::nullopt;
    return space.available;
}

// The target file, opened at the first byte of the body so that a refused request leaves none.
// Before that byte it checks the length the server announced, and at every piece the running
// total, against the size limit and the room on the drive.
class TargetFile {
public:
    TargetFile(const TransferLibrary& library, CURL* curl, std::filesystem::path path,
               std::uint64_t limit, std::optional<std::uint64_t> freeSpace)
        : library(library), curl(curl), path(std::move(path)), limit(limit), freeSpace(freeSpace) {}
    ~TargetFile() { Close(); }
    TargetFile(const TargetFile&) = delete;
    TargetFile& operator=(const TargetFile&) = delete;

    bool Write(const char* data, size_t size) {
        if (!Fits(written + size) || (!file && (!Fits(AnnouncedLength()) || !Open())))
            return false;
        written += size;
        return std::fwrite(data, 1, size, file) == size;
    }

    // Ends the file; an empty body still gives an (empty) file. False when it can't be written.
    bool Finish() {
        if (!file && (!Fits(AnnouncedLength()) || !Open()))
            return false;
        return Close();
    }

    bool TooLarge() const { return tooLarge; }
    bool NoRoom() const { return noRoom; }

private:
    std::uint64_t AnnouncedLength() const {
        curl_off_t length = -1;
        library.easyGetinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        return length > 0 ? static_cast<std::uint64_t>(length) : 0;
    }

    bool Fits(std::uint64_t bytes) {
        if (limit != 0 && bytes > limit)
            tooLarge = true;
        else if (!freeSpace || *freeSpace < freeSpaceMargin || bytes > *freeSpace - freeSpaceMargin)
            noRoom = true;
        return !tooLarge && !noRoom;
    }

    bool Open() {
        // Only a body the server calls the file is written.
        long status = 0;
        library.easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        if (status != 200)
            return false;
        // A new file only: never through a link, which on a card could lead to any file of the
        // user's, nor over a file someone put there (a hard link to another file among them).
        const int fd =
            platform::OpenWithoutWaiting(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0644);
        if (fd < 0)
            return false;
        file = ::fdopen(fd, "wb");
        if (!file)
            ::close(fd);
        return file != nullptr;
    }
    bool Close() {
        if (!file)
            return true;
        const bool closed = std::fclose(file) == 0;
        file = nullptr;
        return closed;
    }

    const TransferLibrary& library;
    CURL* curl;
    std::filesystem::path path;
    std::uint64_t limit;
    std::optional<std::uint64_t> freeSpace;
    std::FILE* file = nullptr;
    std::uint64_t written = 0;
    bool tooLarge = false;
    bool noRoom = false;
};

// An exception may not cross the C library; it fails the transfer instead.
size_t WriteBody(char* data, size_t size, size_t count, void* target) {
    const size_t bytes = size * count;
    try {
        // Any other count than `bytes` makes the transfer fail with a write error.
        return static_cast<TargetFile*>(target)->Write(data, bytes) ? bytes : 0;
    } catch (...) {
        return 0;
    }
}

// The caller's progress report and the watch on the average rate.
struct ProgressWatch {
    const ProgressCallback& report;
    TransferLimits limits;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    bool tooSlow = false;
    std::uint64_t averageRate = 0; // what it averaged when it was stopped for being too slow

    bool TooSlow(std::uint64_t transferred) {
        const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - start);
        if (limits.minimumRate == 0 || elapsed < limits.rateGrace || elapsed.count() <= 0)
            return false;
        const std::uint64_t rate = transferred * 1000 / static_cast<std::uint64_t>(elapsed.count());
        if (rate >= limits.minimumRate)
            return false;
        averageRate = rate;
        tooSlow = true;
        return true;
    }
};

int ReportProgress(void* progress, curl_off_t total, curl_off_t transferred, curl_off_t,
                   curl_off_t) {
    const auto count = [](curl_off_t bytes) {
        return bytes > 0 ? static_cast<std::uint64_t>(bytes) : std::uint64_t{0};
    };
    try {
        auto& watch = *static_cast<ProgressWatch*>(progress);
        if (watch.TooSlow(count(transferred)))
            return 1;
        return !watch.report || watch.report(count(transferred), count(total)) ? 0 : 1;
    } catch (...) {
        return 1;
    }
}

TransferReport Failed(TransferProblem problem, std::string detail) {
    return {TransferFailed, problem, std::move(detail), {}};
}

std::string SlowDetail(std::uint64_t rate, const TransferLimits& limits) {
    return std::to_string(rate) + " bytes a second on average, below the minimum of " +
           std::to_string(limits.minimumRate);
}

std::string ContentType(const TransferLibrary& library, CURL* curl) {
    const char* type = nullptr;
    library.easyGetinfo(curl, CURLINFO_CONTENT_TYPE, &type);
    return type ? type : "";
}

TransferReport Perform(const TransferLibrary& library, CURL* curl, TargetFile& target, bool secure,
                       const ProgressWatch& watch) {
    char words[CURL_ERROR_SIZE] = {};
    library.easySetopt(curl, CURLOPT_ERRORBUFFER, words);
    const CURLcode code = library.easyPerform(curl);
    long status = 0;
    library.easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    switch (code) {
    case CURLE_OK:
    case CURLE_WRITE_ERROR:
        break;
    case CURLE_ABORTED_BY_CALLBACK:
        if (watch.tooSlow)
            return Failed(TransferProblem::TooSlow, SlowDetail(watch.averageRate, watch.limits));
        return {TransferStopped, TransferProblem::Stopped, {}, {}};
    case CURLE_HTTP_RETURNED_ERROR:
        return Failed(TransferProblem::ServerStatus, "HTTP status " + std::to_string(status));
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
        return Failed(TransferProblem::Certificate, words);
    case CURLE_UNSUPPORTED_PROTOCOL:
        // Only a redirect can lead there: the first address is always http or https.
        if (secure)
            return Failed(TransferProblem::InsecureRedirect, words);
        return Failed(TransferProblem::Unreachable, words);
    default:
        return Failed(TransferProblem::Unreachable, words);
    }
    const bool finished = code == CURLE_OK && status == 200 && target.Finish();
    if (target.TooLarge())
        return {TransferTooLarge, TransferProblem::TooLarge, {}, {}};
    if (target.NoRoom())
        return {TransferNoRoom, TransferProblem::NoRoom, {}, {}};
    if (status != 200)
        return Failed(TransferProblem::ServerStatus, "HTTP status " + std::to_string(status));
    if (!finished)
        return Failed(TransferProblem::WriteFailed, "the file could not be written");
    return {TransferSucceeded, TransferProblem::None, {}, ContentType(library, curl)};
}

TransferReport Download(const TransferLibrary& library, const std::string& transferUrl,
                        const std::filesystem::path& transferTarget,
                        const ProgressCallback& progress, TransferLimits transferLimits) {
    const std::optional<std::uint64_t> freeSpace =
        FreeSpaceOf(std::filesystem::absolute(transferTarget).parent_path());
    CURL* curl = library.easyInit();
    if (!curl)
        return {TransferNotStarted, TransferProblem::NotStarted, "libcurl could not start", {}};
    TargetFile target(library, curl, transferTarget, transferLimits.maxBytes, freeSpace);
    const bool secure = transferUrl.starts_with("https:");
    library.easySetopt(curl, CURLOPT_URL, transferUrl.c_str());
    library.easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect may not leave https for plain http.
    library.easySetopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    library.easySetopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    library.easySetopt(curl, CURLOPT_MAXREDIRS, 5L);
    library.easySetopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    library.easySetopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    std::string certificates;
    {
        std::lock_guard lock(probeMutex);
        certificates = trustedCertificates.string();
    }
    if (!certificates.empty())
        library.easySetopt(curl, CURLOPT_CAINFO, certificates.c_str());
    library.easySetopt(curl, CURLOPT_FAILONERROR, 1L);
    library.easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    // A server that stops answering ends as a failed transfer instead of a check that never ends.
    library.easySetopt(curl, CURLOPT_CONNECTTIMEOUT, 30L);
    library.easySetopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    library.easySetopt(curl, CURLOPT_LOW_SPEED_TIME, 60L);
    library.easySetopt(curl, CURLOPT_TIMEOUT_MS,
                       static_cast<long>(transferLimits.deadline.count()));
    library.easySetopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
    library.easySetopt(curl, CURLOPT_WRITEDATA, &target);
    library.easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
    library.easySetopt(curl, CURLOPT_XFERINFOFUNCTION, ReportProgress);
    ProgressWatch watch{progress, transferLimits};
    library.easySetopt(curl, CURLOPT_XFERINFODATA, &watch);
    // libcurl's default of 16 KiB hands a fast body over in many small pieces; with a large
    // buffer each piece is one large write (larger than the file's own buffer, so it goes to the
    // drive at once, which keeps a slow body's part file growing as it arrives).
    library.easySetopt(curl, CURLOPT_BUFFERSIZE, receiveBufferBytes);
    const TransferReport report = Perform(library, curl, target, secure, watch);
    library.easyCleanup(curl);
    return report;
}

} // namespace

void SetFreeSpaceProbe(FreeSpaceProbe probe) {
    std::lock_guard lock(probeMutex);
    freeSpaceProbe = std::move(probe);
}

void SetTrustedCertificates(std::filesystem::path file) {
    std::lock_guard lock(probeMutex);
    trustedCertificates = std::move(file);
}

std::optional<std::uint64_t> FreeSpaceOf(const std::filesystem::path& folder) {
    FreeSpaceProbe probe;
    {
        std::lock_guard lock(probeMutex);
        probe = freeSpaceProbe;
    }
    return probe ? probe(folder) : FileSystemFreeSpace(folder);
}

TransferReport FetchToFile(const std::string& url, const std::filesystem::path& target,
                           const ProgressCallback& progress, TransferLimits limits) {
    const TransferLibrary* library = LoadTransferLibrary();
    if (!library)
        return {TransferNotStarted, TransferProblem::NotStarted, "libcurl could not be opened", {}};
    try {
        return Download(*library, url, target, progress, limits);
    } catch (...) {
        return Failed(TransferProblem::WriteFailed, "the transfer could not go on");
    }
}
