#pragma once

#include "firmware/CCallback.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

// Fetches one address into one file on a short-lived worker thread while the user-interface
// thread goes on handling events. Only one transfer runs at a time.

// Not negative: the file was fetched. Negative: it was not (the server could not be reached,
// answered with an HTTP status of 400 or more, the target could not be written, the body was too
// large or would not fit on the drive, the deadline passed, the owner asked to stop, or another
// transfer was running).
using TransferResult = std::int32_t;
inline constexpr TransferResult TransferSucceeded = 0;
inline constexpr TransferResult TransferStopped = -1;
inline constexpr TransferResult TransferFailed = -2;
inline constexpr TransferResult TransferTooLarge = -3;
inline constexpr TransferResult TransferNotStarted = -4;
inline constexpr TransferResult TransferBusy = -5;
inline constexpr TransferResult TransferNoRoom = -6;

// What a transfer may take.
struct TransferLimits {
    // A body of more bytes fails, whether announced or sent; 0: no limit.
    std::uint64_t maxBytes = 0;
    // The whole transfer must end within this time; 0: no deadline, only the stop of a server
    // that sends nothing for a minute.
    std::chrono::milliseconds deadline{0};
};

// The room kept free on the target's drive: a body that would leave less fails before its
// first byte is written when the server announces its length, or as soon as it passes the mark.
inline constexpr std::uint64_t freeSpaceMargin = 1024 * 1024;

// The free bytes of the drive holding `folder`, nothing when they can't be learnt (then every
// transfer into it fails).
using FreeSpaceProbe = std::function<std::optional<std::uint64_t>(const std::filesystem::path&)>;
// Replaces how free space is learnt, so that tests can play a nearly full drive; an empty probe
// brings back the file system's own answer.
void SetFreeSpaceProbe(FreeSpaceProbe probe);

// Fetches `url` (http or https, certificates checked) into `target` (relative to the working
// directory) on a new worker thread, reporting progress to `owner` from that thread, and waits in
// a nested event loop until the worker has ended, so the window repaints and takes clicks
// meanwhile. The whole response body goes to the file, which is created at the first byte (or
// empty at the end of an empty body); a failed transfer may leave what it wrote so far. Nothing
// is taken from a local cache. No exception leaves the worker: one ends the transfer as failed.
// The transfer library is opened on the first transfer; without it every transfer ends as not
// started.
TransferResult RunTransfer(const std::string& url, const std::filesystem::path& target,
                           TransferOwner* owner, TransferLimits limits = {});

// The result of the last transfer; 0 before the first.
TransferResult LastTransferResult();

// True from the start of a transfer until its worker has finished with the file and the owner.
bool IsTransferRunning();

// Blocks until no transfer is running. The worker never waits for the user-interface thread, so
// this may be called there: a transfer whose owner has asked to stop ends at its next report.
void WaitForTransferEnd();
