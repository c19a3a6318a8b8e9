// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "firmware/FirmwareProblem.h"
#include "firmware/FirmwareSettings.h"
#include "firmware/Minisign.h"
#include "firmware/Transfer.h"
#include "firmware/UpdateList.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <variant>

// Where firmware comes from and how its update list is trusted: with a public key, the list
// counts only with a valid minisign signature ("update.txt.minisig" beside it) whose trusted
// comment names the list ("file:update.txt") and a time ("timestamp:SECONDS") no older than the
// newest this PC took from the server, nor than `maxListAge`; the image then counts only with the
// signed list's SHA-1 digest, and the comment's "sha256:HEX" too when it gives one.
struct FirmwareSource {
    std::string server; // scheme, host and port, no trailing slash
    std::optional<MinisignPublicKey> key;
    std::optional<std::chrono::seconds> maxListAge;
    // The least average rate, in bytes a second, the image must come at.
    std::uint64_t minimumRate = defaultMinimumRate;

    // A stalled or trickling download ends ten seconds in.
    static constexpr std::uint64_t defaultMinimumRate = 1024;
    bool PlainHttp() const { return server.starts_with("http:"); }
};

// A public key given as the key itself (the base64 line of `minisign -P`) or as the path of a
// public key file.
std::variant<MinisignPublicKey, FirmwareProblem> LoadPublicKey(const std::string& keyOrPath);

// The source from the command's own choices when given, else from the settings file, else the
// product's server without a key. A bad address or key, or a settings file with any line it
// can't use, is a problem, never a silent fallback to unsigned lists.
std::variant<FirmwareSource, FirmwareProblem>
ResolveFirmwareSource(const std::optional<std::string>& server,
                      const std::optional<std::string>& publicKey,
                      const FirmwareSettings& settings);

// How the update list came to be trusted.
struct ListTrust {
    bool signedList = false;
    bool plainHttp = false;     // it came over http, where anyone on the way could change it
    std::string keyId;          // the signing key's id, when signed
    std::string trustedComment; // the signature's trusted comment, when signed
};

// Fetches `url` into `target` within `limits`: RunTransfer in the window, FetchToFile on the
// command line.
using Fetcher = std::function<TransferReport(
    const std::string& url, const std::filesystem::path& target, TransferLimits limits)>;

// Fetches the update list (and its signature when the source has a key) through files in
// `scratchFolder`, which it removes again, checks the signature, and reads the list into `info`
// (cleared first). The version must be one the version record can store, and the list text, not
// a web page. A signed list's timestamp is noted in the FirmwareHistory as the newest taken.
std::variant<ListTrust, FirmwareProblem> FetchUpdateList(const FirmwareSource& source,
                                                         const std::filesystem::path& scratchFolder,
                                                         const Fetcher& fetch, FirmwareInfo& info);

// Nothing when `image` holds exactly the bytes whose digests the update list gave.
std::optional<FirmwareProblem> CheckImageDigest(const std::filesystem::path& image,
                                                const FirmwareInfo& info);
