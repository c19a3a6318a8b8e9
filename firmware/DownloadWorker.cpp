#include "firmware/DownloadWorker.h"

#include "platform/OpenFile.h"

#include "firmware/TransferLibrary.h"

#include <QEventLoop>
#include <QMetaObject>

#include <fcntl.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

// The transfer state: written before the worker starts and only read by it, except the result,
// which the worker writes before it ends.
std::string transferUrl;
std::filesystem::path transferTarget;
TransferLimits transferLimits;
FreeSpaceProbe transferProbe;
std::atomic<TransferResult> transferResult{0};

constexpr long receiveBufferBytes = 256 * 1024;

std::mutex probeMutex;
FreeSpaceProbe freeSpaceProbe;

std::optional<std::uint64_t> FileSystemFreeSpace(const std::filesystem::path& folder) {
    std::error_code error;
    const std::filesystem::space_info space = std::filesystem::space(folder, error);
    if (error)
        return std::nullopt;
    return space.available;
}

std::mutex runningMutex;
std::condition_variable runningChanged;
bool running = false;

void MarkEnded() {
    {
        std::lock_guard lock(runningMutex);
        running = false;
    }
    runningChanged.notify_all();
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
        // Never through a link: on a card with links it could lead to any file of the user's.
        // Nor into a FIFO or device, which would stall the transfer or feed a device.
        const int fd =
            platform::openWithoutWaiting(path, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, 0644);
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

int ReportProgress(void* callback, curl_off_t total, curl_off_t transferred, curl_off_t,
                   curl_off_t) {
    const auto count = [](curl_off_t bytes) {
        return bytes > 0 ? static_cast<std::uint64_t>(bytes) : std::uint64_t{0};
    };
    try {
        return static_cast<CCallback*>(callback)->OnProgress(count(transferred), count(total)) ? 0
                                                                                               : 1;
    } catch (...) {
        return 1;
    }
}

TransferResult Perform(const TransferLibrary& library, CURL* curl, TargetFile& target) {
    const CURLcode code = library.easyPerform(curl);
    long status = 0;
    library.easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    if (code == CURLE_ABORTED_BY_CALLBACK)
        return TransferStopped;
    if (code != CURLE_OK && code != CURLE_WRITE_ERROR)
        return TransferFailed;
    const bool finished = code == CURLE_OK && status < 400 && target.Finish();
    if (target.TooLarge())
        return TransferTooLarge;
    if (target.NoRoom())
        return TransferNoRoom;
    return finished ? TransferSucceeded : TransferFailed;
}

TransferResult Download(const TransferLibrary& library, TransferOwner* owner) {
    const std::filesystem::path folder = std::filesystem::absolute(transferTarget).parent_path();
    const std::optional<std::uint64_t> freeSpace =
        transferProbe ? transferProbe(folder) : FileSystemFreeSpace(folder);
    CURL* curl = library.easyInit();
    if (!curl)
        return TransferNotStarted;
    TargetFile target(library, curl, transferTarget, transferLimits.maxBytes, freeSpace);
    CCallback callback(owner);
    const bool secure = transferUrl.starts_with("https:");
    library.easySetopt(curl, CURLOPT_URL, transferUrl.c_str());
    library.easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect may not leave https for plain http.
    library.easySetopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    library.easySetopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    library.easySetopt(curl, CURLOPT_MAXREDIRS, 5L);
    library.easySetopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    library.easySetopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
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
    library.easySetopt(curl, CURLOPT_XFERINFODATA, &callback);
    // libcurl's default of 16 KiB hands a fast body over in many small pieces; with a large
    // buffer each piece is one large write (larger than the file's own buffer, so it goes to the
    // drive at once, which keeps a slow body's part file growing as it arrives).
    library.easySetopt(curl, CURLOPT_BUFFERSIZE, receiveBufferBytes);
    const TransferResult result = Perform(library, curl, target);
    library.easyCleanup(curl);
    return result;
}

// The worker thread's body: nothing it meets may end the program.
TransferResult DownloadThreadProc(const TransferLibrary& library, TransferOwner* owner) {
    try {
        return transferResult = Download(library, owner);
    } catch (...) {
        return transferResult = TransferFailed;
    }
}

} // namespace

void SetFreeSpaceProbe(FreeSpaceProbe probe) {
    std::lock_guard lock(probeMutex);
    freeSpaceProbe = std::move(probe);
}

TransferResult RunTransfer(const std::string& url, const std::filesystem::path& target,
                           TransferOwner* owner, TransferLimits limits) {
    {
        std::lock_guard lock(runningMutex);
        if (running)
            return TransferBusy;
        running = true;
    }
    const TransferLibrary* library = LoadTransferLibrary();
    if (!library) {
        transferResult = TransferNotStarted;
        MarkEnded();
        return TransferNotStarted;
    }
    transferUrl = url;
    transferTarget = target;
    transferLimits = limits;
    {
        std::lock_guard lock(probeMutex);
        transferProbe = freeSpaceProbe;
    }

    QEventLoop loop;
    std::thread worker;
    try {
        worker = std::thread([library, owner, &loop] {
            DownloadThreadProc(*library, owner);
            // Queued behind every progress text the worker handed over, so the waiting handler
            // has seen them all when it goes on.
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
            MarkEnded();
        });
    } catch (const std::system_error&) {
        transferResult = TransferNotStarted;
        MarkEnded();
        return TransferNotStarted;
    }
    loop.exec();
    worker.join();
    return transferResult;
}

TransferResult LastTransferResult() {
    return transferResult;
}

bool IsTransferRunning() {
    std::lock_guard lock(runningMutex);
    return running;
}

void WaitForTransferEnd() {
    std::unique_lock lock(runningMutex);
    runningChanged.wait(lock, [] { return !running; });
}
