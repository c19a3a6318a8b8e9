// SPDX-License-Identifier: GPL-3.0-or-later
#include "firmware/UpdateSource.h"

#include "config/RecordOperations.h"
#include "firmware/FileDigest.h"
#include "firmware/FirmwareHistory.h"
#include "firmware/FirmwareServer.h"
#include "firmware/TrustedComment.h"
#include "platform/SafeFile.h"

#include <algorithm>
#include <chrono>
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
constexpr TransferLimits signatureLimits{.maxBytes = 64 * 1024,
                                         .deadline = std::chrono::seconds(30)};
// Checked against the file's size before LoadPublicKey reads it, so that a wrong path to a huge
// file is not pulled into memory.
constexpr std::uintmax_t largestKeyFile = 64 * 1024;

// Read without waiting on whatever stands there (a FIFO put in place of the file).
std::optional<std::string> ReadWhole(const fs::path& file) {
    std::string text;
    if (!platform::ReadWholeFile(file, text))
        return std::nullopt;
    return text;
}

// The bytes are kept exactly as read: the signature is verified over them and the list is then
// parsed from the same copy, so the file can't change between the two steps.
struct FetchedText {
    std::string bytes;
    std::string contentType;
};

// Fetches `url` into `file` and gives its bytes, removing the file whatever happens.
std::variant<FetchedText, FirmwareProblem> FetchText(const Fetcher& fetch, const std::string& url,
                                                     const fs::path& file, TransferLimits limits,
                                                     const std::string& what) {
    // The order matters: the bytes are read before the file is removed, and the file is removed
    // before a failure is returned, since a failed transfer may leave a partial one behind.
    const TransferReport report = fetch(url, file, limits);
    std::optional<std::string> text;
    if (report.result >= 0)
        text = ReadWhole(file);
    // Only our own file goes: a folder, FIFO or link of that name is not ours to remove.
    std::error_code ignored;
    // symlink_status looks at the name itself and does not follow it, so a link to a regular file
    // is not taken for one.
    if (fs::is_regular_file(fs::symlink_status(file, ignored)))
        fs::remove(file, ignored);
    // The transfer's failure comes first because `text` is empty then as well, and the read-back
    // message would hide the real cause.
    if (report.result < 0)
        return ProblemOfTransfer(report, what);
    if (!text)
        return FirmwareProblem{FirmwareFailure::WriteFailed, what + " could not be read back"};
    return FetchedText{*text, report.contentType};
}

// The reasons are sentence parts beginning with a verb, so they read on from the file name:
// "update.txt.minisig was made for other.txt, not for update.txt".
FirmwareProblem SignatureProblem(const std::string& reason) {
    return FirmwareProblem{FirmwareFailure::Signature, "update.txt.minisig " + reason};
}

// What a verified trusted comment must say for the list to be the server's current one.
std::variant<TrustedComment, FirmwareProblem> CheckComment(const std::string& comment,
                                                           const FirmwareSource& source) {
    const auto read = ReadTrustedComment(comment);
    if (const auto* problem = std::get_if<std::string>(&read))
        return SignatureProblem(*problem);
    const auto& fields = std::get<TrustedComment>(read);
    if (!fields.timestamp || !fields.file)
        return SignatureProblem("has no \"timestamp:\" and \"file:\" in its trusted comment "
                                "(sign with minisign -t)");
    if (*fields.file != "update.txt")
        return SignatureProblem("was made for " + *fields.file + ", not for update.txt");
    // A list signed at the same second as the newest one taken still passes, so the current list
    // can be fetched again: with 1700000000 on record, 1700000000 is accepted and 1699999999 is
    // refused.
    const auto newest = FirmwareHistory::Load().NewestListTime(source.server);
    if (newest && *fields.timestamp < *newest)
        return FirmwareProblem{FirmwareFailure::Replayed,
                               "signed at " + std::to_string(*fields.timestamp) +
                                   ", older than the list of " + std::to_string(*newest) +
                                   " taken before"};
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    // Without a maxListAge the age is not looked at. A limit of 2592000 seconds is given in the
    // message as 30 days; the division drops any part of a day.
    if (source.maxListAge && now - *fields.timestamp > source.maxListAge->count())
        return FirmwareProblem{FirmwareFailure::Replayed,
                               "signed at " + std::to_string(*fields.timestamp) + ", more than " +
                                   std::to_string(source.maxListAge->count() / 86400) +
                                   " days ago"};
    return fields;
}

// Needs source.key to be set, as it is dereferenced without a check. The trusted comment is read
// only once the signature has verified, and `info` and the history change only after every check
// here has passed, so a refused list can't raise the time that later lists are measured against.
std::variant<ListTrust, FirmwareProblem> CheckSignature(const FirmwareSource& source,
                                                        const std::string& list,
                                                        const std::string& signatureText,
                                                        FirmwareInfo& info) {
    const auto parsed = ParseMinisignSignature(signatureText);
    if (const auto* problem = std::get_if<MinisignProblem>(&parsed))
        return SignatureProblem(problem->reason);
    const auto& signature = std::get<MinisignSignature>(parsed);
    if (const auto problem = VerifyMinisign(*source.key, signature, list))
        return SignatureProblem(problem->reason);
    const auto comment = CheckComment(signature.trustedComment, source);
    if (const auto* problem = std::get_if<FirmwareProblem>(&comment))
        return *problem;
    const auto& fields = std::get<TrustedComment>(comment);
    // Empty stands for a comment that gave no SHA-256; CheckImageDigest then compares the SHA-1
    // alone.
    info.sha256 = fields.sha256.value_or("");
    // From here on CheckComment refuses lists from this server that were signed earlier than this
    // one.
    FirmwareHistory::NoteListTime(source.server, *fields.timestamp);
    return ListTrust{true, false, MinisignKeyIdText(source.key->keyId), signature.trustedComment};
}

// A list is lines of text: a web page or binary bytes in its place (a portal, an error page
// served with status 200) is refused before any line of it is read as a version.
std::optional<FirmwareProblem> CheckListIsText(const std::string& list,
                                               const std::string& contentType) {
    // Only the start is compared, so "text/plain; charset=utf-8" passes while "text/html" does
    // not. A server that names no type is given the benefit of the doubt and the bytes decide.
    const bool textType = contentType.empty() || contentType.starts_with("text/plain") ||
                          contentType.starts_with("application/octet-stream");
    if (!textType)
        return FirmwareProblem{FirmwareFailure::BadList, "it came as " + contentType};
    const auto control = std::find_if(list.begin(), list.end(), [](char c) {
        // Where char is signed, an ISO 8859-1 letter such as 0xE9 would be -23 and count as a
        // control byte; as unsigned it is 233 and passes.
        const auto byte = static_cast<unsigned char>(c);
        return (byte < ' ' && c != '\n' && c != '\r' && c != '\t') || byte == 0x7F;
    });
    if (control != list.end())
        return FirmwareProblem{FirmwareFailure::BadList, "it holds bytes that are not text"};
    // Leading blanks and empty lines are skipped to find a page's first '<'. An empty or all-blank
    // list has no such character and goes on to the version check in FetchUpdateList.
    const auto first = list.find_first_not_of(" \t\r\n");
    if (first != std::string::npos && list[first] == '<')
        return FirmwareProblem{FirmwareFailure::BadList, "it is a web page"};
    return std::nullopt;
}

} // namespace

// The text is tried as a key first, so a valid key is never looked up as a file name. Why that
// first try failed is dropped, because the text is then taken for a path and the file's own
// problem is the one worth telling.
std::variant<MinisignPublicKey, FirmwareProblem> LoadPublicKey(const std::string& keyOrPath) {
    const auto direct = ParseMinisignPublicKey(keyOrPath);
    if (const auto* key = std::get_if<MinisignPublicKey>(&direct))
        return *key;
    // Not a key line: a file name, then.
    std::error_code error;
    const std::uintmax_t size = fs::file_size(keyOrPath, error);
    if (error)
        return FirmwareProblem{FirmwareFailure::Key,
                               keyOrPath +
                                   " is neither a minisign public key nor a readable "
                                   "file: " +
                                   error.message()};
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

// Each value given by the caller wins over the one in the settings, but a problem in the settings
// stops everything, even when both server and key were given. That way a setting that could not be
// read is not silently replaced by a default.
std::variant<FirmwareSource, FirmwareProblem>
ResolveFirmwareSource(const std::optional<std::string>& server,
                      const std::optional<std::string>& publicKey,
                      const FirmwareSettings& settings) {
    FirmwareSource source;
    if (!settings.problems.empty()) {
        std::string all;
        // Joins the problems into one line: "a" and "b" become "a; b".
        for (const std::string& problem : settings.problems)
            all += (all.empty() ? "" : "; ") + problem;
        return FirmwareProblem{FirmwareFailure::Key, "the firmware settings can't be used: " + all};
    }
    source.maxListAge = settings.maxListAge;
    source.minimumRate = settings.minimumRate.value_or(FirmwareSource::defaultMinimumRate);
    // A chosen address that can't be parsed is an error and does not fall back to
    // FirmwareServer(), which serves only when neither the caller nor the settings name a server.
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
    // With no key chosen, source.key stays empty and FetchUpdateList asks for no signature. A key
    // that was chosen but can't be loaded fails here, so it never turns into an unsigned check.
    const std::optional<std::string> chosenKey = publicKey ? publicKey : settings.publicKey;
    if (chosenKey) {
        auto key = LoadPublicKey(*chosenKey);
        if (auto* problem = std::get_if<FirmwareProblem>(&key))
            return *problem;
        source.key = std::get<MinisignPublicKey>(key);
    }
    return source;
}

// The steps run from cheap to binding: fetch the list, check that it is text, verify its signature
// when there is a key, and only then parse it. On a failure `info` may be partly filled, so
// callers must go by the returned value and not by its fields.
std::variant<ListTrust, FirmwareProblem> FetchUpdateList(const FirmwareSource& source,
                                                         const fs::path& scratchFolder,
                                                         const Fetcher& fetch, FirmwareInfo& info) {
    // ParseUpdateList appends, so leftovers of an earlier check would run into the new texts.
    // Clearing before the fetch also keeps an old offer from showing after a failed one. The
    // program folder and the owner belong to the caller and stay.
    info.version.clear();
    info.fileName.clear();
    info.digest.clear();
    info.sha256.clear();
    info.notes.clear();
    info.notesCut = false;
    info.lineCount = 0;
    info.baseUrl = FirmwareFolderUrlOf(source.server);
    info.updateUrl = UpdateListUrlOf(source.server);

    auto list = FetchText(fetch, info.updateUrl, scratchFolder / updateListFile, updateListLimits,
                          "the update list");
    if (auto* problem = std::get_if<FirmwareProblem>(&list))
        return *problem;
    const FetchedText& listText = std::get<FetchedText>(list);
    if (auto problem = CheckListIsText(listText.bytes, listText.contentType))
        return *problem;
    // Kept as it is when there is no key; otherwise CheckSignature's answer replaces it whole,
    // which is why plainHttp is set after that.
    ListTrust trust;
    if (source.key) {
        auto signature =
            FetchText(fetch, info.updateUrl + ".minisig", scratchFolder / signatureFile,
                      signatureLimits, "update.txt.minisig");
        // Only a server's refusal is turned into a signature problem; a broken connection or a
        // failed write keeps its own kind. Either way the list is not used.
        if (auto* problem = std::get_if<FirmwareProblem>(&signature)) {
            // A list that should be signed but comes without its signature is a signature
            // problem, whatever the server says about the missing file.
            if (problem->failure == FirmwareFailure::ServerError)
                problem->failure = FirmwareFailure::Signature;
            return *problem;
        }
        auto checked =
            CheckSignature(source, listText.bytes, std::get<FetchedText>(signature).bytes, info);
        if (auto* problem = std::get_if<FirmwareProblem>(&checked))
            return *problem;
        trust = std::get<ListTrust>(checked);
    }
    trust.plainHttp = source.PlainHttp();
    ParseUpdateList(listText.bytes, info);
    // Checked after parsing, since the version is the list's first line up to its first space.
    if (!IsStorableVersionText(info.version))
        return FirmwareProblem{FirmwareFailure::BadList,
                               "its version text can't be stored on a camera"};
    return trust;
}

// Both digests must match the whole text of the listed ones. A list with no third line leaves
// info.digest empty, which no SHA-1 equals, so the image is refused rather than let through
// unchecked.
std::optional<FirmwareProblem> CheckImageDigest(const fs::path& image, const FirmwareInfo& info) {
    const auto digests = DigestsOfFile(image);
    if (!digests)
        return FirmwareProblem{FirmwareFailure::WriteFailed, image.string() + " can't be read"};
    if (digests->sha1 != info.digest)
        return FirmwareProblem{FirmwareFailure::Digest,
                               "SHA-1 " + digests->sha1 + ", the list says " + info.digest};
    // The signed SHA-256 is asked for on top of the SHA-1, not in its place: an image that matches
    // only one of them fails.
    if (!info.sha256.empty() && digests->sha256 != info.sha256)
        return FirmwareProblem{FirmwareFailure::Digest, "SHA-256 " + digests->sha256 +
                                                            ", the signed list says " +
                                                            info.sha256};
    return std::nullopt;
}
