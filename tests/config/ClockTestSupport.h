// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the tests of record (1,3) share: printing GeneralSettings, moments in Berlin
// local time and a file around a given clock record.

#include "config/GeneralRecord.h"
#include "tests/config/ConfigTestSupport.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

// Found by argument-dependent lookup, so beside GeneralSettings in the global namespace.
inline void PrintTo(const GeneralSettings& s, std::ostream* os) {
    *os << "{tvType " << s.tvType << ", frequency " << s.frequency << ", autoPowerOff "
        << s.autoPowerOff << ", option5 " << s.option5 << ", autoRotation " << s.autoRotation
        << ", languageNumber " << s.languageNumber << "}";
}

namespace configtest {

inline constexpr platform::TimeValue july4th2014 = 1404471900;      // 4 July 2014 13:05:00 CEST
inline constexpr platform::TimeValue blankClock = 31575600;         // 1 January 1971 12:00:00 CET
inline constexpr platform::TimeValue christmasEve2020 = 1608831015; // 24 December 2020 18:30:15 CET

inline const std::string others =
    "[1,1,1,1,1,0,0,0,0,0,0,0,0,0,]\n[1,2,1,1,0,0,0,0,0,0,0,0,0,0,]\n";
inline const std::string version = "[2,V1.00,ActionCamera.bin,0,0,0,0,0,0,0,0,0,0,0,]           \n";

// A file with records (1,1), (1,2), the given clock record and the group-2 record.
inline std::string FileWithClock(const std::string& clockRecord) {
    return Crlf(others + clockRecord + "\n" + version);
}

} // namespace configtest
