// SPDX-License-Identifier: GPL-3.0-or-later
// The firmware settings file and the command line's progress line.

#include "firmware/FirmwareSettings.h"
#include "cli/FirmwareProgress.h"

#include <gtest/gtest.h>

namespace {

TEST(FirmwareSettings, ReadsKeysAndNamesWhatItCantUse) {
    const FirmwareSettings settings =
        ParseFirmwareSettings("# firmware\r\n\n  server = https://fw.example.org/ \r\n"
                              "public-key=RWQkey\nnonsense\ncolour = blue\nserver =\n");
    EXPECT_EQ(settings.server, "https://fw.example.org/");
    EXPECT_EQ(settings.publicKey, "RWQkey");
    EXPECT_EQ(settings.problems, (std::vector<std::string>{
                                     "line 5: not of the form key = value",
                                     "line 6: unknown key \"colour\" (known: server, public-key, "
                                     "max-list-age, minimum-rate)",
                                     "line 7: no value for \"server\""}));
}

TEST(FirmwareSettings, EmptyTextSetsNothing) {
    const FirmwareSettings settings = ParseFirmwareSettings("");
    // The settings are optionals, so a key that is absent differs from one with an empty value.
    EXPECT_FALSE(settings.server);
    EXPECT_FALSE(settings.publicKey);
    EXPECT_TRUE(settings.problems.empty());
}

TEST(ProgressLine, ShowsPercentageBytesSpeedAndTimeLeft) {
    using std::chrono::milliseconds;
    // With no time elapsed there is no speed to work out, so both speed and time left are omitted.
    EXPECT_EQ(ProgressLine::Text("image", 0, 2048, milliseconds(0)), "image 0% 0 bytes/2.00 KB");
    // 1 MB in 2 seconds is 512 KB/s; the remaining 3 MB, or 3072 KB, then take 6 seconds.
    EXPECT_EQ(ProgressLine::Text("image", 1024 * 1024, 4 * 1024 * 1024, milliseconds(2000)),
              "image 25% 1.00 MB/4.00 MB  512 KB/s  0:06 left");
    // No length from the server: no percentage and no time left.
    EXPECT_EQ(ProgressLine::Text("image", 3 * 1024, 0, milliseconds(1000)),
              "image 3.00 KB  3.00 KB/s");
}

} // namespace
