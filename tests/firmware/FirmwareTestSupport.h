// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "firmware/TransferProgress.h"
#include "tests/support/TempDrive.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class QTimer;

namespace firmwaretest {

// A camera drive that is the working directory, with the nine language files written out and
// English chosen (or the language file given).
class LanguageDrive {
public:
    LanguageDrive();
    // Makes a language of the test's own the current one, from its [String] lines (UTF-8).
    void UseLanguage(const std::string& stringLines);

    TempDrive drive;
};

// A transfer owner that keeps every progress text it is handed and the threads it came on.
class RecordingOwner : public TransferOwner {
public:
    void ShowProgress(const std::string& progressText) override;
    std::vector<std::string> Texts() const;
    // True when every text came on a thread other than the test's.
    bool AllFromOtherThreads() const;

private:
    mutable std::mutex mutex;
    std::vector<std::string> texts;
    std::vector<std::thread::id> threads;
};

// Runs `action` once, from the event loop a transfer waits in, as soon as `ready` holds. Polls
// every few milliseconds while it lives.
class WhenReady {
public:
    WhenReady(std::function<bool()> ready, std::function<void()> action);
    ~WhenReady();
    WhenReady(const WhenReady&) = delete;
    WhenReady& operator=(const WhenReady&) = delete;
    bool Ran() const { return ran; }

private:
    QTimer* timer;
    bool ran = false;
};

// While it lives, every drive reports `bytes` of free space to transfers.
class FreeSpace {
public:
    explicit FreeSpace(std::uint64_t bytes);
    ~FreeSpace();
    FreeSpace(const FreeSpace&) = delete;
    FreeSpace& operator=(const FreeSpace&) = delete;
};

// The update list a server offers.
std::string UpdateList(const std::string& version, const std::string& fileName,
                       const std::string& digest, const std::vector<std::string>& notes = {});

// A firmware image with a digest known from the standard's test vectors: a million letters "a".
inline const std::string imageBytes(1'000'000, 'a');
inline const std::string imageDigest = "34aa973cd4c4daa4f61eeb2bdbad27316534016f";

} // namespace firmwaretest
