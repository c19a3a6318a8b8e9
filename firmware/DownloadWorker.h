// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "firmware/Transfer.h"
#include "firmware/TransferProgress.h"

// Runs a transfer on a short-lived worker thread while the user-interface thread goes on handling
// events. Only one such transfer runs at a time.

// FetchToFile on a new worker thread, reporting progress to `owner` from that thread, waiting in
// a nested event loop until the worker has ended, so the window repaints and takes clicks
// meanwhile. The transfer library is opened on the first transfer; without it every transfer ends
// as not started.
TransferResult RunTransfer(const std::string& url, const std::filesystem::path& target,
                           TransferOwner* owner, TransferLimits limits = {});

// The result of the last transfer; 0 before the first. A seam for tests: the program takes each
// result from RunTransfer.
TransferResult LastTransferResult();
// The whole report of the last transfer run by RunTransfer.
TransferReport LastTransferReport();

// True from the start of a transfer until its worker has finished with the file and the owner.
// A seam for tests; the program waits with WaitForTransferEnd.
bool IsTransferRunning();

// Blocks until no transfer is running. The worker never waits for the user-interface thread, so
// this may be called there: a transfer whose owner has asked to stop ends at its next report.
void WaitForTransferEnd();
