// SPDX-License-Identifier: GPL-3.0-or-later
#include "firmware/Sha1.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

std::string Hex(const Sha1::Digest& digest) {
    std::string hex;
    for (const std::uint8_t byte : digest) {
        hex += "0123456789abcdef"[byte >> 4];
        hex += "0123456789abcdef"[byte & 15];
    }
    return hex;
}

// The same 1000 bytes fed in pieces of one size each: pieces that leave part of a block
// pending, end exactly on blocks, or hold many blocks must all give the one digest.
class Sha1Pieces : public testing::TestWithParam<std::size_t> {};

TEST_P(Sha1Pieces, GiveTheDigestOfTheWhole) {
    std::vector<std::uint8_t> bytes(1000);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 256);
    Sha1 hash;
    for (std::size_t at = 0; at < bytes.size(); at += GetParam())
        hash.Add(bytes.data() + at, std::min(GetParam(), bytes.size() - at));

    EXPECT_EQ(Hex(hash.Finish()), "36b3862969aef72235b9f6aadcf795eefeacd183");
}

INSTANTIATE_TEST_SUITE_P(Sizes, Sha1Pieces, testing::Values(1, 3, 63, 64, 65, 128, 999, 1000));

} // namespace
