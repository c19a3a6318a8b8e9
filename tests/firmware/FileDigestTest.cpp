// SPDX-License-Identifier: GPL-3.0-or-later
#include "firmware/FileDigest.h"
#include "tests/support/TempDrive.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// Checks DigestsOfFile by writing known bytes to a temporary drive and comparing the hex digests
// it returns with fixed values. The parameterised cases cover SHA-1, a separate loop covers
// SHA-256, and the last test covers paths that give no digest. Results come back as an optional,
// so each comparison first asserts that there is one.
struct DigestCase {
    const char* name;
    std::string bytes;
    std::string digest;
    friend void PrintTo(const DigestCase& c, std::ostream* out) { *out << c.name; }
};

// Bytes that differ from one block and one read piece to the next.
std::string Pattern(std::size_t size) {
    std::string bytes(size, '\0');
    // Byte 0 is 0 and byte 256 is (1792 + 1) & 255 = 1: i * 7 repeats every 256 bytes, and i / 256
    // shifts each such stretch by one from the last.
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7 + i / 256) & 255);
    return bytes;
}

class FileDigest : public testing::TestWithParam<DigestCase> {};

// Sizes around SHA-1's 64-byte blocks, where the padding needs one block or two, and around
// the pieces the file may be read in: none, one short, exactly one, two, many with a short last
// one.
TEST_P(FileDigest, IsTheSha1OfTheWholeFileInLowercaseHex) {
    TempDrive drive;
    drive.Write("image.bin", GetParam().bytes);
    const auto digests = DigestsOfFile(drive.Path() / "image.bin");
    ASSERT_TRUE(digests);
    EXPECT_EQ(digests->sha1, GetParam().digest);
}

// SHA-1 adds one marker byte and an eight-byte length. With 55 bytes that makes 55 + 9 = 64,
// exactly one block; with 56 it makes 65 and spills into a second. The Pattern sizes lie around
// 262,144, and 786,437 is three times that plus 5.
INSTANTIATE_TEST_SUITE_P(
    Files, FileDigest,
    testing::Values(
        DigestCase{"Empty", "", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        DigestCase{"Abc", "abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        DigestCase{"OnePiece", std::string(16000, 'a'), "e8e8df5a4d0ae12e82fe282e0bb030a233ae33a3"},
        DigestCase{"TwoPieces", std::string(32000, 'a'),
                   "9a2f73e18124ce0b01d0b73119a2f4feebc43c7b"},
        DigestCase{"PaddingFitsTheLastBlock", std::string(55, 'a'),
                   "c1c8bbdc22796e28c0e15163d20899b65621d65a"},
        DigestCase{"PaddingNeedsABlockMore", std::string(56, 'a'),
                   "c2db330f6083854c99d4b5bfb6e8f29f201be699"},
        DigestCase{"OneByteShortOfABlock", std::string(63, 'a'),
                   "03f09f5b158a7a8cdad920bddc29b81c18a551f5"},
        DigestCase{"OneBlock", std::string(64, 'a'), "0098ba824b5c16427bd7a1122a5a442a25ec644d"},
        DigestCase{"OneBlockAndAByte", std::string(65, 'a'),
                   "11655326c708d70319be2610e8a57d9a5b959d3b"},
        DigestCase{"QuarterMebibyteLessOne", Pattern(262143),
                   "1b17e5efd7763df4e37771599d1a2d075952ef3a"},
        DigestCase{"QuarterMebibyte", Pattern(262144), "4e6ba5e2314eaa32d7b9f87f819371c4426567e0"},
        DigestCase{"QuarterMebibyteAndOne", Pattern(262145),
                   "e1ec4374b0bf7884545bad6d9dfa6edbf485ad22"},
        DigestCase{"ThreeQuarterMebibytesAndFive", Pattern(786437),
                   "eb7da675e7620697667c992adcbd54cbf88032cb"},
        DigestCase{"MillionLetters", std::string(1'000'000, 'a'),
                   "34aa973cd4c4daa4f61eeb2bdbad27316534016f"}),
    [](const auto& info) { return std::string(info.param.name); });

// The same read gives SHA-256, checked against the standard's vectors.
TEST(FileDigestSha256, IsTheSha256OfTheWholeFileInLowercaseHex) {
    const struct {
        std::string bytes;
        std::string digest;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {std::string(1'000'000, 'a'),
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    TempDrive drive;
    for (const auto& c : cases) {
        // Each pass reuses the name, so the write must replace the previous contents entirely.
        drive.Write("image.bin", c.bytes);
        const auto digests = DigestsOfFile(drive.Path() / "image.bin");
        ASSERT_TRUE(digests);
        // The byte count in the message tells which row failed.
        EXPECT_EQ(digests->sha256, c.digest) << c.bytes.size() << " bytes";
    }
}

TEST(FileDigestMissing, GivesNoDigest) {
    TempDrive drive;
    EXPECT_FALSE(DigestsOfFile(drive.Path() / "ActionCamera.bin"));
    // On Linux a directory can be opened for reading, but reading it fails. That must give no
    // digest, not the digest of empty input.
    EXPECT_FALSE(DigestsOfFile(drive.Path()));
}

} // namespace
