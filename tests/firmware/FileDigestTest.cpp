#include "firmware/FileDigest.h"
#include "tests/support/TempDrive.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct DigestCase {
    const char* name;
    std::string bytes;
    std::string digest;
    friend void PrintTo(const DigestCase& c, std::ostream* out) { *out << c.name; }
};

class FileDigest : public testing::TestWithParam<DigestCase> {};

// Sizes around the 16000-byte pieces the file is read in: none, one short, exactly one, two,
// and many with a short last one.
TEST_P(FileDigest, IsTheSha1OfTheWholeFileInLowercaseHex) {
    TempDrive drive;
    drive.write("image.bin", GetParam().bytes);
    EXPECT_EQ(FileDigestHex(drive.path() / "image.bin"), GetParam().digest);
}

INSTANTIATE_TEST_SUITE_P(
    Files, FileDigest,
    testing::Values(DigestCase{"Empty", "", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
                    DigestCase{"Abc", "abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
                    DigestCase{"OnePiece", std::string(16000, 'a'),
                               "e8e8df5a4d0ae12e82fe282e0bb030a233ae33a3"},
                    DigestCase{"TwoPieces", std::string(32000, 'a'),
                               "9a2f73e18124ce0b01d0b73119a2f4feebc43c7b"},
                    DigestCase{"MillionLetters", std::string(1'000'000, 'a'),
                               "34aa973cd4c4daa4f61eeb2bdbad27316534016f"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FileDigestMissing, GivesNoDigest) {
    TempDrive drive;
    EXPECT_EQ(FileDigestHex(drive.path() / "ActionCamera.bin"), std::nullopt);
    EXPECT_EQ(FileDigestHex(drive.path()), std::nullopt);
}

} // namespace
