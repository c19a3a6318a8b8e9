#pragma once

#include "firmware/CCallback.h"

#include <cstdint>
#include <filesystem>
#include <string>

// Fetches one address into one file on a short-lived worker thread while the user-interface
// thread goes on handling events. Only one transfer runs at a time.

// Not negative: the file was fetched. Negative: it was not (the server could not be reached,
// answered with an HTTP status of 400 or more, the target could not be written, the owner asked
// to stop, or another transfer was running).
using TransferResult = std::int32_t;
inline constexpr TransferResult TransferSucceeded = 0;
inline constexpr TransferResult TransferStopped = -1;
inline constexpr TransferResult TransferFailed = -2;
inline constexpr TransferResult TransferTooLarge = -3;
inline constexpr TransferResult TransferNotStarted = -4;
inline constexpr TransferResult TransferBusy = -5;

// Fetches `url` (http or https, certificates checked) into `target` (relative to the working
// directory) on a new worker thread, reporting progress to `owner` from that thread, and waits in
// a nested event loop until the worker has ended, so the window repaints and takes clicks
// meanwhile. The whole response body goes to the file, which is created at the first byte (or
// empty at the end of an empty body); a body of more than `maxBytes` bytes (0: no limit) fails.
// Nothing is taken from a local cache.
TransferResult RunTransfer(const std::string& url, const std::filesystem::path& target,
                           TransferOwner* owner, std::uint64_t maxBytes = 0);

// The result of the last transfer; 0 before the first.
TransferResult LastTransferResult();

// True from the start of a transfer until its worker has finished with the file and the owner.
bool IsTransferRunning();

// Blocks until no transfer is running. The worker never waits for the user-interface thread, so
// this may be called there: a transfer whose owner has asked to stop ends at its next report.
void WaitForTransferEnd();
