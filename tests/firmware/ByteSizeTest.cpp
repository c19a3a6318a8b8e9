// SPDX-License-Identifier: GPL-3.0-or-later
#include "firmware/ByteSize.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

namespace {

struct SizeCase {
    std::uint64_t bytes;
    std::string text;
    friend void PrintTo(const SizeCase& c, std::ostream* out) { *out << c.bytes; }
};

class ByteSize : public testing::TestWithParam<SizeCase> {};

TEST_P(ByteSize, ReadsAsAFileManagerWritesIt) {
    EXPECT_EQ(FormatByteSize(GetParam().bytes), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, ByteSize,
    testing::Values(SizeCase{0, "0 bytes"}, SizeCase{1023, "1023 bytes"}, SizeCase{1024, "1.00 KB"},
                    // Cut, never rounded up: just under 2 KB is not yet 2 KB.
                    SizeCase{2047, "1.99 KB"}, SizeCase{12'700, "12.4 KB"},
                    SizeCase{532 * 1024, "532 KB"}, SizeCase{1024 * 1024 - 1, "1023 KB"},
                    SizeCase{1'258'292, "1.20 MB"}, SizeCase{3'617'587, "3.44 MB"},
                    SizeCase{5ULL << 30, "5.00 GB"}, SizeCase{(1ULL << 60) - 1, "1023 PB"},
                    SizeCase{1ULL << 60, "1.00 EB"},
                    // Above 2^63, as a hostile length may be; still cut, never rounded up.
                    SizeCase{(1ULL << 63) + 1, "8.00 EB"}, SizeCase{UINT64_MAX, "15.9 EB"}));

} // namespace
