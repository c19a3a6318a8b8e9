// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

// The window a transfer reports to. Its stop flag is set on the user-interface thread and read
// by the download worker at each progress report.
class TransferOwner {
public:
    // Called on the worker thread with the latest progress text; must not touch a widget.
    virtual void ShowProgress(const std::string& progressText) = 0;

    // Non-zero stops the running transfer at its next progress report.
    std::atomic<int> cancelRequested{0};

protected:
    ~TransferOwner() = default;
};

// The progress report of one transfer, living on the worker thread for as long as the transfer.
class TransferProgress {
public:
    explicit TransferProgress(TransferOwner* owner) : owner(owner) {}

    // One report of (transferred, total) bytes, total 0 when the server gave no length. Builds the
    // progress text and, when the total is known, hands it to the owner. False when the owner has
    // asked to stop: the transfer then ends as failed.
    bool OnProgress(std::uint64_t transferred, std::uint64_t total);

    const std::string& ProgressText() const { return progressText; }

private:
    TransferOwner* owner;
    std::string progressText;
    std::string lastShown;
};
