// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

// Fetches one address into one file with libcurl, on the calling thread: the limits, the room on
// the target's drive, certificates and redirects are checked here for the window and the
// command line alike.

// Not negative: the file was fetched. Negative: it was not (the server could not be reached,
// answered with any HTTP status but 200, sent the body too slowly, the target could not be written,
// the body was too large or would not fit on the drive, the deadline passed, the owner asked to
// stop, or another transfer was running).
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
    // Once `rateGrace` has passed, a transfer that averaged fewer bytes a second since it began
    // fails; 0: no minimum. So a trickling body ends too, not only a silent one.
    std::uint64_t minimumRate = 0;
    std::chrono::milliseconds rateGrace{std::chrono::seconds(10)};
};

// The room kept free on the target's drive: a body that would leave less fails before its
// first byte is written when the server announces its length, or as soon as it passes the mark.
inline constexpr std::uint64_t freeSpaceMargin = 1024 * 1024;

// The free bytes of the drive holding `folder`, nothing when they can't be learnt (then every
// transfer into it fails).
using FreeSpaceProbe = std::function<std::optional<std::uint64_t>(const std::filesystem::path&)>;
// The free bytes of the drive holding `folder`, as transfers learn them.
std::optional<std::uint64_t> FreeSpaceOf(const std::filesystem::path& folder);
// Replaces how free space is learnt, so that tests can play a nearly full drive; an empty probe
// brings back the file system's own answer.
void SetFreeSpaceProbe(FreeSpaceProbe probe);

// Verifies servers against the certificates in `file` instead of the system's store, so that tests
// can trust a server of their own; an empty path brings back the system's store.
void SetTrustedCertificates(std::filesystem::path file);

// Why a transfer failed, for the user: the result alone says "failed" for a certificate that
// does not verify as for a server that answered 404.
enum class TransferProblem {
    None,
    Stopped,
    NotStarted,
    Unreachable,      // no connection, a broken one or the deadline passed
    Certificate,      // the server's certificate did not verify
    InsecureRedirect, // a redirect from https to plain http (or any other protocol)
    ServerStatus,     // any HTTP status but 200
    TooSlow,          // the body came slower than the minimum rate
    TooLarge,
    NoRoom,
    WriteFailed,
};

struct TransferReport {
    TransferResult result = TransferNotStarted;
    TransferProblem problem = TransferProblem::NotStarted;
    // The library's own words or the HTTP status, for an error line ("SSL certificate problem:
    // self-signed certificate", "HTTP status 404").
    std::string detail;
    // The Content-Type the server gave, empty when none.
    std::string contentType = {};
};

// One progress report of (transferred, total) bytes, total 0 when the server gave no length;
// false stops the transfer.
using ProgressCallback = std::function<bool(std::uint64_t transferred, std::uint64_t total)>;

// Fetches `url` (http or https, certificates checked against the system's store, never a redirect
// from https to http) into `target`. Only a final status of 200 counts. The whole response body
// goes to the file, created new at the first byte (or empty at the end of an empty body): never
// over a file already there, a link or another name of a file; a failed transfer may leave what
// it wrote so far. Nothing is taken from a local cache. No exception leaves it.
TransferReport FetchToFile(const std::string& url, const std::filesystem::path& target,
                           const ProgressCallback& progress, TransferLimits limits = {});
