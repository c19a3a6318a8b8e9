// SPDX-License-Identifier: GPL-3.0-or-later
#include "firmware/DownloadWorker.h"

#include "firmware/TransferLibrary.h"

#include <QEventLoop>
#include <QMetaObject>

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

// Written by the worker before it ends, read after it has been joined.
TransferReport lastReport{TransferSucceeded, TransferProblem::None, {}};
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

} // namespace

TransferResult RunTransfer(const std::string& url, const std::filesystem::path& target,
                           TransferOwner* owner, TransferLimits limits) {
    {
        std::lock_guard lock(runningMutex);
        if (running)
            return TransferBusy;
        running = true;
    }
    // Opened here, on the user-interface thread, never by two threads at once.
    if (!LoadTransferLibrary()) {
        lastReport = {TransferNotStarted, TransferProblem::NotStarted,
                      "libcurl could not be opened"};
        transferResult = TransferNotStarted;
        MarkEnded();
        return TransferNotStarted;
    }

    QEventLoop loop;
    std::thread worker;
    try {
        worker = std::thread([url, target, owner, limits, &loop] {
            TransferProgress callback(owner);
            const ProgressCallback progress = [&callback](std::uint64_t done, std::uint64_t total) {
                return callback.OnProgress(done, total);
            };
            lastReport = FetchToFile(url, target, progress, limits);
            transferResult = lastReport.result;
            // Queued behind every progress text the worker handed over, so the waiting handler
            // has seen them all when it goes on.
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
            MarkEnded();
        });
    } catch (const std::system_error&) {
        lastReport = {TransferNotStarted, TransferProblem::NotStarted, "no thread could start"};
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

TransferReport LastTransferReport() {
    return lastReport;
}

bool IsTransferRunning() {
    std::lock_guard lock(runningMutex);
    return running;
}

void WaitForTransferEnd() {
    std::unique_lock lock(runningMutex);
    runningChanged.wait(lock, [] { return !running; });
}
