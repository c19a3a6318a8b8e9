// SPDX-License-Identifier: GPL-3.0-or-later
// Signatures made by the minisign tool itself, both forms it writes, and the ways a signature
// or key can be wrong.

#include "firmware/Minisign.h"
#include "tests/firmware/MinisignKeys.h"
#include "tests/support/MappedLibraries.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <variant>

namespace {

using firmwaretest::MinisignKeys;

// The text that gets signed; a signature covers its exact bytes, line ends included.
const std::string list = "V2.0\nActionCamera.bin\n34aa973cd4c4daa4f61eeb2bdbad27316534016f\n";

MinisignPublicKey Key(const std::string& text) {
    const auto parsed = ParseMinisignPublicKey(text);
    // A problem is recorded with its reason, and std::get then throws, which ends the test; a
    // caller never goes on with a key that didn't parse.
    if (const auto* problem = std::get_if<MinisignProblem>(&parsed))
        ADD_FAILURE() << problem->reason;
    return std::get<MinisignPublicKey>(parsed);
}

MinisignSignature Signature(const std::string& text) {
    const auto parsed = ParseMinisignSignature(text);
    // Handled as in Key: the reason is reported before std::get throws.
    if (const auto* problem = std::get_if<MinisignProblem>(&parsed))
        ADD_FAILURE() << problem->reason;
    return std::get<MinisignSignature>(parsed);
}

// Replaces `from` (which must occur) with `to` in `text`.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    // Only the first occurrence is replaced. A missing `from` is reported, because otherwise a
    // test would go on with an unchanged text and seem to check something it doesn't.
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

using MinisignTest = firmwaretest::WithMinisignKeys<testing::Test>;

TEST_F(MinisignTest, BothFormsOfTheToolVerifyAndGiveTheTrustedComment) {
    for (const bool legacy : {false, true}) {
        const MinisignSignature signature = Signature(keys->Sign(list, "firmware 2.0", legacy));
        EXPECT_EQ(signature.prehashed, !legacy);
        EXPECT_EQ(signature.trustedComment, "firmware 2.0");
        // No value means the signature holds. The whole key file and its bare base64 line must
        // both be accepted as the key.
        EXPECT_EQ(VerifyMinisign(Key(keys->PublicKeyText()), signature, list), std::nullopt);
        EXPECT_EQ(VerifyMinisign(Key(keys->PublicKeyLine()), signature, list), std::nullopt);
    }
}

TEST_F(MinisignTest, KeyIdReadsAsTheToolPrintsIt) {
    const std::string text = keys->PublicKeyText();
    const MinisignPublicKey key = Key(text);
    // "untrusted comment: minisign public key 123456789ABCDEF": the tool drops leading zeros.
    const std::size_t start = text.find("key ") + 4;
    const std::string printed = text.substr(start, text.find('\n', start) - start);
    // Compared as numbers, since the tool may print fewer digits: 123456789ABCDEF and
    // 0123456789ABCDEF are the same id. The program's own text is always padded to 16 digits, as
    // checked below.
    EXPECT_EQ(std::stoull(printed, nullptr, 16),
              std::stoull(MinisignKeyIdText(key.keyId), nullptr, 16))
        << printed;
    EXPECT_EQ(MinisignKeyIdText(key.keyId).size(), 16u);
}

TEST_F(MinisignTest, ChangedFileCommentOrKeyFails) {
    for (const bool legacy : {false, true}) {
        const std::string signed_ = keys->Sign(list, "firmware 2.0", legacy);
        const MinisignPublicKey key = Key(keys->PublicKeyText());
        // One added byte makes the file differ from what was signed. The ASSERT that follows
        // guards the use of `->` on an empty optional.
        const auto changedFile = VerifyMinisign(key, Signature(signed_), list + "x");
        ASSERT_TRUE(changedFile);
        EXPECT_NE(changedFile->reason.find("changed after signing"), std::string::npos);

        // Here the file still matches its signature. The trusted comment is covered by a second
        // signature, and that is the one that must fail.
        const auto changedComment =
            VerifyMinisign(key, Signature(Replaced(signed_, "firmware 2.0", "firmware 9.9")), list);
        ASSERT_TRUE(changedComment);
        EXPECT_NE(changedComment->reason.find("trusted comment"), std::string::npos);

        // The key ids differ, so the message can name the configured key instead of claiming that
        // the file was changed.
        const auto otherKey = VerifyMinisign(Key(other->PublicKeyText()), Signature(signed_), list);
        ASSERT_TRUE(otherKey);
        EXPECT_NE(otherKey->reason.find("configured key " +
                                        MinisignKeyIdText(Key(other->PublicKeyText()).keyId)),
                  std::string::npos);
    }
}

TEST_F(MinisignTest, SameKeyIdWithAnotherKeyFails) {
    const MinisignSignature signature = Signature(keys->Sign(list, "c"));
    MinisignPublicKey impostor = Key(other->PublicKeyText());
    // With the id copied over, the comparison of ids passes, and only the signature check itself
    // can refuse the key.
    impostor.keyId = signature.keyId;
    EXPECT_TRUE(VerifyMinisign(impostor, signature, list));
}

TEST(MinisignParse, MalformedTextsAreRefusedWithAReason) {
    const std::string key =
        "untrusted comment: k\nRWQBAgMEBQYHCAkKCwwNDg8QERITFBUWFxgZGhscHR4fICEiIyQlJico\n";
    // The unaltered key has to parse first; otherwise the variants below could be refused for a
    // fault they all share.
    ASSERT_TRUE(std::holds_alternative<MinisignPublicKey>(ParseMinisignPublicKey(key)));
    // In order: empty, no key line, a key one byte short ("Jic=" for "Jico"), a third line, a
    // character that isn't base64, and another algorithm.
    const char* badKeys[] = {
        "",
        "untrusted comment: k\n",
        "untrusted comment: k\nRWQBAgMEBQYHCAkKCwwNDg8QERITFBUWFxgZGhscHR4fICEiIyQlJic=\n",
        "untrusted comment: k\nRWQBAgMEBQYHCAkKCwwNDg8QERITFBUWFxgZGhscHR4fICEiIyQlJico\nextra\n",
        "untrusted comment: k\nR*QBAgMEBQYHCAkKCwwNDg8QERITFBUWFxgZGhscHR4fICEiIyQlJico\n",
        // "Xd": another algorithm
        "untrusted comment: k\nWGQBAgMEBQYHCAkKCwwNDg8QERITFBUWFxgZGhscHR4fICEiIyQlJico\n",
    };
    for (const char* text : badKeys) {
        const auto parsed = ParseMinisignPublicKey(text);
        ASSERT_TRUE(std::holds_alternative<MinisignProblem>(parsed)) << text;
        EXPECT_FALSE(std::get<MinisignProblem>(parsed).reason.empty());
    }
    // Filler of the right size is enough, as parsing checks only the form: 3 + 96 + 1 characters
    // make 74 bytes (algorithm 2, key id 8, signature 64), and 86 + 2 make the 64 bytes of the
    // second signature.
    const std::string signature = "untrusted comment: s\n" + std::string("RUQ") +
                                  std::string(96, 'A') + "=\ntrusted comment: t\n" +
                                  std::string(86, 'A') + "==\n";
    ASSERT_TRUE(std::holds_alternative<MinisignSignature>(ParseMinisignSignature(signature)));
    // Each variant spoils one thing: the text is empty, the first line is gone, the comment's
    // prefix is wrong, the base64 is one character too long, the algorithm differs, the padding is
    // missing, the comment is too long, or a line is added. "==" occurs only at the end of the
    // last line, so that is the line changed.
    const std::string badSignatures[] = {
        "",
        Replaced(signature, "untrusted comment: s\n", ""),
        Replaced(signature, "trusted comment: t", "comment: t"),
        Replaced(signature, "RUQ", "RUQA"),
        Replaced(signature, "RUQ", "RXQ"),
        Replaced(signature, "==\n", "\n"),
        Replaced(signature, "trusted comment: t", "trusted comment: " + std::string(2000, 't')),
        signature + "a fifth line\n",
    };
    for (const std::string& text : badSignatures)
        EXPECT_TRUE(std::holds_alternative<MinisignProblem>(ParseMinisignSignature(text))) << text;
}

// libsodium is opened by the first key or signature read, not at the program's start. Run in a
// fresh copy of the test program, as the other tests here have read keys already.
TEST(MinisignLibraryDeathTest, IsMappedOnlyOnceAKeyIsRead) {
    // This style starts the test program anew for the child. A plain fork would inherit libraries
    // already mapped by earlier tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child reports through its exit code: 0 only if the library was not mapped at first, the
    // key parsed, and the library was mapped afterwards. _Exit leaves at once, without running
    // destructors or exit handlers.
    EXPECT_EXIT(
        {
            const bool mappedAtStart = IsMapped("/libsodium.so");
            const auto key = ParseMinisignPublicKey(
                "untrusted comment: a "
                "key\nRWQBAgMEBQYHCAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA\n");
            const bool read = std::holds_alternative<MinisignPublicKey>(key);
            std::_Exit(!mappedAtStart && read && IsMapped("/libsodium.so") ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

} // namespace
