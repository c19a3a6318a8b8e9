// SPDX-License-Identifier: GPL-3.0-or-later
#include "firmware/UpdateSource.h"

#include "config/RecordOperations.h"
#include "firmware/FileDigest.h"
#include "firmware/FirmwareServer.h"
#include "platform/SafeFile.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr const char* updateListFile = "TempUpdate.txt";
constexpr const char* signatureFile = "TempUpdate.txt.minisig";
// The update list is a few lines; anything larger is not one, and a check that has not ended
// after half a minute never will. A signature is four short lines.
constexpr TransferLimits updateListLimits{.maxBytes = 1024 * 1024,
                                          .deadline = std::chrono::seconds(30)};
// Each transfer has its own deadline, so a check with a key may take 30 seconds for the list and
// another 30 for the signature.
constexpr TransferLimits signatureLimits{.maxBytes = 64 * 1024,
                                         .deadline = std::chrono::seconds(30)};
constexpr std::uintmax_t largestKeyFile = 64 * 1024;

// Read without waiting on whatever stands there (a FIFO put in place of the file).
std::optional<std::string> ReadWhole(const fs::path& file) {
    std::string text;
    if (!platform::readWholeFile(file, text))
        return std::nullopt;
    return text;
}

// Fetches `url` into `file` and gives its bytes, removing the file whatever happens.
std::variant<std::string, FirmwareProblem> FetchText(const Fetcher& fetch, const std::string& url,
                                                     const fs::path& file, TransferLimits limits,
                                                     const std::string& what) {
    // The fetcher must return only when the transfer has ended, since the file is read and removed
    // straight afterwards.
    const TransferReport report = fetch(url, file, limits);
    std::optional<std::string> text;
    // A failed transfer may leave part of a body behind, which must not be taken for the text.
    if (report.result >= 0)
        text = ReadWhole(file);
    // Only our own file goes: a folder, FIFO or link of that name is not ours to remove.
    std::error_code ignored;
    // symlink_status looks at the name itself, where status would follow a link and report its
    // target as a regular file. This runs before either failure is returned, so a partial file is
    // removed as well.
    if (fs::is_regular_file(fs::symlink_status(file, ignored)))
        fs::remove(file, ignored);
    // Tested before the missing text, which is also empty after a failed transfer and would
    // otherwise be reported as a read error.
    if (report.result < 0)
        return ProblemOfTransfer(report, what);
    if (!text)
        return FirmwareProblem{FirmwareFailure::WriteFailed, what + " could not be read back"};
    return *text;
}

// Verifies the list's bytes exactly as fetched, before anything splits them into lines. A
// signature that can't be parsed and one that doesn't match both end as a Signature problem, told
// apart by the reason in the text.
std::variant<ListTrust, FirmwareProblem> CheckSignature(const MinisignPublicKey& key,
                                                        const std::string& list,
                                                        const std::string& signatureText) {
    const auto parsed = ParseMinisignSignature(signatureText);
    if (const auto* problem = std::get_if<MinisignProblem>(&parsed))
        return FirmwareProblem{FirmwareFailure::Signature, "update.txt.minisig " + problem->reason};
    const auto& signature = std::get<MinisignSignature>(parsed);
    if (const auto problem = VerifyMinisign(key, signature, list))
        return FirmwareProblem{FirmwareFailure::Signature, "update.txt.minisig " + problem->reason};
    return ListTrust{true, MinisignKeyIdText(key.keyId), signature.trustedComment};
}

} // namespace

// The argument is tried as a key first and the file system is touched only when that fails, so
// text that parses as a key is never looked up as a path.
std::variant<MinisignPublicKey, FirmwareProblem> LoadPublicKey(const std::string& keyOrPath) {
    const auto direct = ParseMinisignPublicKey(keyOrPath);
    if (const auto* key = std::get_if<MinisignPublicKey>(&direct))
        return *key;
    // Not a key line: a file name, then.
    std::error_code error;
    // The overload with an error code reports a missing file as a problem instead of throwing.
    const std::uintmax_t size = fs::file_size(keyOrPath, error);
    if (error)
        return FirmwareProblem{FirmwareFailure::Key,
                               keyOrPath +
                                   " is neither a minisign public key nor a readable "
                                   "file: " +
                                   error.message()};
    // Checked before reading, so that a wrong path to something huge is not loaded into memory.
    // Exactly 65536 bytes still pass.
    if (size > largestKeyFile)
        return FirmwareProblem{FirmwareFailure::Key, keyOrPath + " is too large for a key file"};
    const auto text = ReadWhole(keyOrPath);
    if (!text)
        return FirmwareProblem{FirmwareFailure::Key, keyOrPath + " can't be read"};
    const auto parsed = ParseMinisignPublicKey(*text);
    if (const auto* problem = std::get_if<MinisignProblem>(&parsed))
        return FirmwareProblem{FirmwareFailure::Key, keyOrPath + " " + problem->reason};
    return std::get<MinisignPublicKey>(parsed);
}

// Server and key are chosen independently: a server from the command combined with a key from the
// settings gives that server with that key, so naming another server does not switch signature
// checking off.
std::variant<FirmwareSource, FirmwareProblem>
ResolveFirmwareSource(const std::optional<std::string>& server,
                      const std::optional<std::string>& publicKey,
                      const FirmwareSettings& settings) {
    FirmwareSource source;
    const std::optional<std::string> chosenServer = server ? server : settings.server;
    if (chosenServer) {
        const auto address = ServerAddress(*chosenServer);
        if (!address)
            return FirmwareProblem{FirmwareFailure::Unreachable,
                                   "\"" + *chosenServer +
                                       "\" is not a server address (http or https, host and "
                                       "optional port)"};
        source.server = *address;
    } else {
        source.server = FirmwareServer();
    }
    const std::optional<std::string> chosenKey = publicKey ? publicKey : settings.publicKey;
    if (chosenKey) {
        // The key is loaded here, before any transfer, so a bad one ends the command without
        // contacting the server.
        auto key = LoadPublicKey(*chosenKey);
        if (auto* problem = std::get_if<FirmwareProblem>(&key))
            return *problem;
        source.key = std::get<MinisignPublicKey>(key);
    }
    return source;
}

// The list is fetched, then its signature when there is a key, and only then parsed. Both texts
// are held in memory, so the bytes verified are the very bytes parsed, whatever happens to the
// scratch files.
std::variant<ListTrust, FirmwareProblem> FetchUpdateList(const FirmwareSource& source,
                                                         const fs::path& scratchFolder,
                                                         const Fetcher& fetch, FirmwareInfo& info) {
    // ParseUpdateList appends and goes by lineCount: a count of 3 left from an earlier check would
    // put the new version line among the notes. Clearing before the transfer also means that a
    // failed one leaves no old offer behind. The program folder and owner are kept.
    info.version.clear();
    info.fileName.clear();
    info.digest.clear();
    info.notes.clear();
    info.notesCut = false;
    info.lineCount = 0;
    info.baseUrl = FirmwareFolderUrlOf(source.server);
    info.updateUrl = UpdateListUrlOf(source.server);

    auto list = FetchText(fetch, info.updateUrl, scratchFolder / updateListFile, updateListLimits,
                          "the update list");
    if (auto* problem = std::get_if<FirmwareProblem>(&list))
        return *problem;
    // Stays unsigned without a key; that is a success, and the caller can tell by signedList.
    ListTrust trust;
    if (source.key) {
        auto signature =
            FetchText(fetch, info.updateUrl + ".minisig", scratchFolder / signatureFile,
                      signatureLimits, "update.txt.minisig");
        // The pointer leads into the variant, so the changed failure kind is what gets returned,
        // with its detail text kept. Other kinds, such as an unreachable server, pass through
        // unchanged.
        if (auto* problem = std::get_if<FirmwareProblem>(&signature)) {
            // A list that should be signed but comes without its signature is a signature
            // problem, whatever the server says about the missing file.
            if (problem->failure == FirmwareFailure::ServerError)
                problem->failure = FirmwareFailure::Signature;
            return *problem;
        }
        auto checked = CheckSignature(*source.key, std::get<std::string>(list),
                                      std::get<std::string>(signature));
        if (auto* problem = std::get_if<FirmwareProblem>(&checked))
            return *problem;
        trust = std::get<ListTrust>(checked);
    }
    // From here on info is filled, even if the version is then refused, so callers must go by the
    // returned value and not by the fields.
    ParseUpdateList(std::get<std::string>(list), info);
    if (!IsStorableVersionText(info.version))
        return FirmwareProblem{FirmwareFailure::BadList,
                               "its version text can't be stored on a camera"};
    return trust;
}

// Needs the info that FetchUpdateList filled. The digest is only as trustworthy as the list it
// came from, so it proves the image's origin only when that list was signed.
std::optional<FirmwareProblem> CheckImageDigest(const fs::path& image, const FirmwareInfo& info) {
    const auto digest = FileDigestHex(image);
    if (!digest)
        return FirmwareProblem{FirmwareFailure::WriteFailed, image.string() + " can't be read"};
    // Compared character by character, so the same digest written in another letter case counts as
    // a mismatch.
    if (*digest != info.digest)
        return FirmwareProblem{FirmwareFailure::Digest,
                               "SHA-1 " + *digest + ", the list says " + info.digest};
    return std::nullopt;
}
