#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

// Signatures in the format of the `minisign` tool: Ed25519 over the file itself ("Ed", the legacy
// form) or over its BLAKE2b-512 digest ("ED", the default since minisign 0.10), plus a global
// signature over the signature and its trusted comment, so that the comment can't be swapped.

struct MinisignPublicKey {
    std::array<std::uint8_t, 8> keyId{};
    std::array<std::uint8_t, 32> key{};
};

struct MinisignSignature {
    bool prehashed = false; // "ED": the signed message is BLAKE2b-512 of the file
    std::array<std::uint8_t, 8> keyId{};
    std::array<std::uint8_t, 64> signature{};
    std::string trustedComment; // the text after "trusted comment: "
    std::array<std::uint8_t, 64> globalSignature{};
};

// Why a text is not a key or a signature, or why a signature does not hold; a sentence part for
// an error line ("the signature ...").
struct MinisignProblem {
    std::string reason;
};

// A public key file as `minisign -G` writes it (an untrusted comment line, then the key in
// base64), or the base64 line alone as `minisign -P` takes it.
std::variant<MinisignPublicKey, MinisignProblem> ParseMinisignPublicKey(std::string_view text);

// A ".minisig" file: untrusted comment, signature, trusted comment, global signature.
std::variant<MinisignSignature, MinisignProblem> ParseMinisignSignature(std::string_view text);

// Checks `signature` of `message` by `key`: the key id, the signature itself and the global
// signature over it and the trusted comment. Nothing when all hold.
std::optional<MinisignProblem> VerifyMinisign(const MinisignPublicKey& key,
                                              const MinisignSignature& signature,
                                              std::string_view message);

// The key id as minisign prints it: 16 uppercase hexadecimal digits, last byte first.
std::string MinisignKeyIdText(const std::array<std::uint8_t, 8>& keyId);
