// SPDX-License-Identifier: GPL-3.0-or-later
#include "firmware/TrustedComment.h"

#include <gtest/gtest.h>

namespace {

// Checks the two results of ReadTrustedComment: a TrustedComment whose fields are picked out from
// among free text, or a string when a known key is repeated or has a bad value.
TEST(TrustedComment, ReadsMinisignsFormAndTheSignersOwnWords) {
    const auto fields = std::get<TrustedComment>(ReadTrustedComment(
        "timestamp:1700000000\tfile:update.txt\thashed release 2.0 "
        "sha256:CDC76E5C9914FB9281A1C7E284D73E67F1809A48A497200E046D39CCC7112CD0"));
    EXPECT_EQ(fields.timestamp, 1700000000);
    EXPECT_EQ(fields.file, "update.txt");
    EXPECT_EQ(fields.sha256, "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");

    // Text without a known key is no error: it gives a TrustedComment with all three fields empty.
    const auto none = std::get<TrustedComment>(ReadTrustedComment("release 2.0"));
    EXPECT_FALSE(none.timestamp || none.file || none.sha256);
}

TEST(TrustedComment, AKnownKeyTwiceOrWithAValueItCantHaveIsRefused) {
    // The 20-digit timestamp is all digits but lies beyond 64 bits, so overflow is refused too.
    for (const char* comment :
         {"timestamp:1 timestamp:2", "file:a file:b", "timestamp:-1", "timestamp:+1",
          "timestamp:1x", "timestamp:", "timestamp:99999999999999999999", "file:", "sha256:abc",
          "sha256:"
          "zz00000000000000000000000000000000000000000000000000000000000000"})
        EXPECT_TRUE(std::holds_alternative<std::string>(ReadTrustedComment(comment))) << comment;
}

} // namespace
