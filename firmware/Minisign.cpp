// SPDX-License-Identifier: GPL-3.0-or-later
#include "firmware/Minisign.h"

#include "firmware/SodiumLibrary.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr std::string_view untrustedPrefix = "untrusted comment:";
constexpr std::string_view trustedPrefix = "trusted comment: ";
// A comment is a line of text, not a file: minisign itself keeps them under 1 KiB.
constexpr std::size_t longestComment = 1024;

// The lines of `text`, each without its CR LF or LF; a final line end gives no empty line.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const auto end = text.find('\n');
        // Without a line feed `end` is npos, and substr then takes all that is left.
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    // Blank lines at the end are what editors leave; they carry nothing.
    while (!lines.empty() && lines.back().find_first_not_of(" \t") == std::string_view::npos)
        lines.pop_back();
    return lines;
}

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Exactly `size` bytes in standard base64, nothing when the text is anything else.
std::optional<std::vector<std::uint8_t>> Base64(std::string_view text, std::size_t size) {
    const SodiumLibrary* sodium = LoadSodiumLibrary();
    if (!sodium)
        return std::nullopt;
    text = Trimmed(text);
    std::vector<std::uint8_t> bytes(size + 1);
    std::size_t length = 0;
    const char* end = nullptr;
    if (sodium->base64ToBytes(bytes.data(), bytes.size(), text.data(), text.size(), nullptr,
                              &length, &end, sodium_base64_VARIANT_ORIGINAL) != 0 ||
        end != text.data() + text.size() || length != size)
        return std::nullopt;
    bytes.resize(size);
    return bytes;
}

// The target's size decides how much is copied. The caller must make sure that `from` + N bytes
// exist; the exact lengths asked of Base64 do that here, for example 10 + 32 = 42 for a key.
template <std::size_t N>
void CopyTo(std::array<std::uint8_t, N>& target, const std::vector<std::uint8_t>& bytes,
            std::size_t from) {
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(from), N, target.begin());
}

MinisignProblem Problem(std::string reason) {
    return MinisignProblem{std::move(reason)};
}

} // namespace

std::variant<MinisignPublicKey, MinisignProblem> ParseMinisignPublicKey(std::string_view text) {
    const std::vector<std::string_view> lines = Lines(text);
    std::size_t keyLine = 0;
    if (!lines.empty() && lines[0].starts_with(untrustedPrefix))
        keyLine = 1;
    // A bare key needs one line and a commented one two. Empty text has no lines where one is
    // needed, so it is refused before `lines[keyLine]` is read.
    if (lines.size() != keyLine + 1)
        return Problem("is not a minisign public key (one comment line and one key line)");
    // Two bytes of algorithm, eight of key id and 32 of key, hence the offsets 2 and 10 below.
    const auto bytes = Base64(lines[keyLine], 2 + 8 + 32);
    if (!bytes)
        return Problem("is not a minisign public key (the key line is not 42 bytes in base64)");
    if ((*bytes)[0] != 'E' || (*bytes)[1] != 'd')
        return Problem("is a key of an algorithm other than Ed25519");
    MinisignPublicKey key;
    CopyTo(key.keyId, *bytes, 2);
    CopyTo(key.key, *bytes, 10);
    return key;
}

std::variant<MinisignSignature, MinisignProblem> ParseMinisignSignature(std::string_view text) {
    const std::vector<std::string_view> lines = Lines(text);
    if (lines.size() != 4 || !lines[0].starts_with(untrustedPrefix) ||
        !lines[2].starts_with(trustedPrefix))
        return Problem("is not a minisign signature (four lines: untrusted comment, signature, "
                       "trusted comment, global signature)");
    const auto signature = Base64(lines[1], 2 + 8 + 64);
    if (!signature)
        return Problem("is not a minisign signature (the signature line is not 74 bytes in "
                       "base64)");
    const auto global = Base64(lines[3], 64);
    if (!global)
        return Problem("is not a minisign signature (the global signature is not 64 bytes in "
                       "base64)");
    MinisignSignature result;
    const std::uint8_t first = (*signature)[0];
    const std::uint8_t second = (*signature)[1];
    // The second letter picks the form: "d" signs the file itself, "D" its digest. A public key is
    // marked "Ed" for both.
    if (first != 'E' || (second != 'd' && second != 'D'))
        return Problem("uses an algorithm other than Ed25519");
    result.prehashed = second == 'D';
    CopyTo(result.keyId, *signature, 2);
    CopyTo(result.signature, *signature, 10);
    // Taken over without trimming, because the global signature covers these bytes and a single
    // lost blank would make it fail.
    result.trustedComment = std::string(lines[2].substr(trustedPrefix.size()));
    if (result.trustedComment.size() > longestComment)
        return Problem("has a trusted comment longer than " + std::to_string(longestComment) +
                       " bytes");
    std::copy(global->begin(), global->end(), result.globalSignature.begin());
    return result;
}

std::optional<MinisignProblem> VerifyMinisign(const MinisignPublicKey& key,
                                              const MinisignSignature& signature,
                                              std::string_view message) {
    const SodiumLibrary* sodium = LoadSodiumLibrary();
    if (!sodium)
        return Problem("can't be checked: libsodium could not be loaded");
    if (signature.keyId != key.keyId)
        return Problem("was made with key " + MinisignKeyIdText(signature.keyId) +
                       ", not with the configured key " + MinisignKeyIdText(key.keyId));
    const auto* bytes = reinterpret_cast<const unsigned char*>(message.data());
    std::array<unsigned char, crypto_generichash_BYTES_MAX> digest{};
    if (signature.prehashed) {
        sodium->genericHash(digest.data(), digest.size(), bytes, message.size(), nullptr, 0);
        bytes = digest.data();
        message = std::string_view(reinterpret_cast<const char*>(digest.data()), digest.size());
    }
    if (sodium->verifyDetached(signature.signature.data(), bytes, message.size(), key.key.data()) !=
        0)
        return Problem("does not match the file: it was changed after signing, or signed with "
                       "another key");
    std::string global(signature.signature.begin(), signature.signature.end());
    global += signature.trustedComment;
    if (sodium->verifyDetached(signature.globalSignature.data(),
                               reinterpret_cast<const unsigned char*>(global.data()), global.size(),
                               key.key.data()) != 0)
        return Problem("has a trusted comment that was changed after signing");
    return std::nullopt;
}

// Walks the bytes backwards: an id stored as 01 02 03 04 05 06 07 08 reads "0807060504030201".
std::string MinisignKeyIdText(const std::array<std::uint8_t, 8>& keyId) {
    std::string text;
    // Two digits and the terminating null.
    char digits[3];
    for (auto byte = keyId.rbegin(); byte != keyId.rend(); ++byte) {
        std::snprintf(digits, sizeof digits, "%02X", *byte);
        text += digits;
    }
    return text;
}
