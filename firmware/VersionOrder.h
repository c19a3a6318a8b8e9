// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

// Firmware versions compare as versions, not as plain text: a run of digits counts as a number
// and everything else as text, so "V1.10" is newer than "V1.9" and "V1.9a" newer than "V1.9".
// Letters compare without case ("v1.00" is older than "V2.00"), and a suffix that starts with
// "-" or a byte below it marks a pre-release, older than its release ("V2.00-rc1" < "V2.00").

// Negative, zero or positive as `a` is older than, the same as or newer than `b`. A total order:
// zero only for equal texts. Versions that read as the same ("V1.09" and "V1.9", "v1" and "V1")
// are told apart by their bytes, so that no two different texts count as one version.
int CompareVersions(std::string_view a, std::string_view b);

// True when `offered` is a newer version than `installed`.
inline bool IsNewerVersion(std::string_view offered, std::string_view installed) {
    return CompareVersions(offered, installed) > 0;
}

// True when `offered` can be a version of the firmware line `installed` belongs to: it holds a
// number, and its leading letters are those of `installed` (without case) when `installed`
// starts with letters. A text such as "zzz" or "X9" offered to a camera at "V1.9" is not one.
bool IsSameVersionLine(std::string_view offered, std::string_view installed);

// True when `offered` is to be offered to a camera whose version record holds `recorded` and on
// which this PC has put `newestHere` (empty: nothing): a version of its line, newer than both.
inline bool IsOfferedVersion(std::string_view offered, std::string_view recorded,
                             std::string_view newestHere) {
    return IsSameVersionLine(offered, recorded) && IsNewerVersion(offered, recorded) &&
           (newestHere.empty() || IsNewerVersion(offered, newestHere));
}
