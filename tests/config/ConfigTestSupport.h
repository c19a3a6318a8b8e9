// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "config/ActionConfigFile.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/TempDrive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace configtest {

inline constexpr const char* configName = "ActionConfig";

// Record lines of a typical "ActionConfig", without their line ends: photo, video, clock and
// firmware version.
inline const std::string rec11 = "[1,1,1,1,1,0,0,0,0,0,0,0,0,0,]";
inline const std::string rec12 = "[1,2,1,1,0,0,0,0,0,0,0,0,0,0,]";
inline const std::string rec13 = "[1,3,2,1,1,3,4,7,44,13,5,0,2,1,]";
inline const std::string rec2 = "[2,V1.00,ActionCamera.bin,0,0,0,0,0,0,0,0,0,0,0,]           ";

// The text with every "\n" written as CR LF, as the store writes its lines.
inline std::string Crlf(std::string_view lfText) {
    std::string out;
    for (const char c : lfText) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

// The bytes of a fixture under tests/data/config.
inline std::string Fixture(std::string_view name) {
    return ReadTestData(std::filesystem::path("config") / std::string(name));
}

// Compares large byte strings without gtest's line diff, which needs memory quadratic in their
// size: reports the lengths and the first differing offset only.
inline testing::AssertionResult SameBytes(std::string_view actual, std::string_view expected) {
    const auto [a, e] =
        std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
    if (a == actual.end() && e == expected.end())
        return testing::AssertionSuccess();
    const auto at = static_cast<std::size_t>(a - actual.begin());
    return testing::AssertionFailure()
           << "sizes " << actual.size() << " and " << expected.size()
           << ", first difference at byte " << at << ": "
           << testing::PrintToString(std::string(actual.substr(at, 40))) << " vs "
           << testing::PrintToString(std::string(expected.substr(at, 40)));
}

using Lines = std::vector<std::string>;

inline std::vector<std::string> HeldLines(const ActionConfigFile& store) {
    return {store.Lines().begin(), store.Lines().end()};
}

// A temporary camera drive holding "ActionConfig" with the given bytes, and the store loaded
// from it. Message boxes are captured, never shown.
struct LoadedDrive {
    explicit LoadedDrive(std::string_view bytes) : LoadedDrive(bytes, true) {}

    // `withFile` false: the drive has no "ActionConfig".
    LoadedDrive(std::string_view bytes, bool withFile) : store(Prepared(drive, bytes, withFile)) {}

    std::string OnDisk() const { return drive.Read(configName); }

    // Members are made in this order: the drive (and its file), the recorder, then the store.
    TempDrive drive;
    MessageBoxRecorder boxes;
    ActionConfigFile store;

private:
    static std::filesystem::path Prepared(const TempDrive& drive, std::string_view bytes,
                                          bool withFile) {
        if (withFile)
            drive.Write(configName, bytes);
        return configName;
    }
};

} // namespace configtest
