#include "firmware/DownloadWorker.h"

#include <QEventLoop>
#include <QMetaObject>

#include <curl/curl.h>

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
std::uint64_t transferLimit = 0;
std::atomic<TransferResult> transferResult{0};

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
class TargetFile {
public:
    TargetFile(std::filesystem::path path, std::uint64_t limit)
        : path(std::move(path)), limit(limit) {}
    ~TargetFile() { Close(); }
    TargetFile(const TargetFile&) = delete;
    TargetFile& operator=(const TargetFile&) = delete;

    bool Write(const char* data, size_t size) {
        if (limit != 0 && written + size > limit) {
            tooLarge = true;
            return false;
        }
        if (!file && !Open())
            return false;
        written += size;
        return std::fwrite(data, 1, size, file) == size;
    }

    // Ends the file; an empty body still gives an (empty) file. False when it can't be written.
    bool Finish() {
        if (!file && !Open())
            return false;
        return Close();
    }

    bool TooLarge() const { return tooLarge; }

private:
    bool Open() {
        file = std::fopen(path.c_str(), "wb");
        return file != nullptr;
    }
    bool Close() {
        if (!file)
            return true;
        const bool closed = std::fclose(file) == 0;
        file = nullptr;
        return closed;
    }

    std::filesystem::path path;
    std::uint64_t limit;
    std::FILE* file = nullptr;
    std::uint64_t written = 0;
    bool tooLarge = false;
};

size_t WriteBody(char* data, size_t size, size_t count, void* target) {
    const size_t bytes = size * count;
    // Any other count than `bytes` makes the transfer fail with a write error.
    return static_cast<TargetFile*>(target)->Write(data, bytes) ? bytes : 0;
}

int ReportProgress(void* callback, curl_off_t total, curl_off_t transferred, curl_off_t,
                   curl_off_t) {
    const bool goOn = static_cast<CCallback*>(callback)->OnProgress(
        static_cast<std::uint64_t>(transferred), static_cast<std::uint64_t>(total));
    return goOn ? 0 : 1;
}

TransferResult Perform(CURL* curl, TargetFile& target) {
    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    if (code == CURLE_ABORTED_BY_CALLBACK)
        return TransferStopped;
    if (code == CURLE_WRITE_ERROR && target.TooLarge())
        return TransferTooLarge;
    if (code != CURLE_OK || status >= 400 || !target.Finish())
        return TransferFailed;
    return TransferSucceeded;
}

// The worker thread's body.
TransferResult DownloadThreadProc(TransferOwner* owner) {
    CURL* curl = curl_easy_init();
    if (!curl)
        return transferResult = TransferNotStarted;
    TargetFile target(transferTarget, transferLimit);
    CCallback callback(owner);
    const bool secure = transferUrl.starts_with("https:");
    curl_easy_setopt(curl, CURLOPT_URL, transferUrl.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect may not leave https for plain http.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // A server that stops answering ends as a failed transfer instead of a check that never ends.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 30L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 60L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &target);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, ReportProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &callback);
    const TransferResult result = Perform(curl, target);
    curl_easy_cleanup(curl);
    return transferResult = result;
}

} // namespace

TransferResult RunTransfer(const std::string& url, const std::filesystem::path& target,
                           TransferOwner* owner, std::uint64_t maxBytes) {
    {
        std::lock_guard lock(runningMutex);
        if (running)
            return TransferBusy;
        running = true;
    }
    static std::once_flag curlReady;
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    transferUrl = url;
    transferTarget = target;
    transferLimit = maxBytes;

    QEventLoop loop;
    std::thread worker;
    try {
        worker = std::thread([owner, &loop] {
            DownloadThreadProc(owner);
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
