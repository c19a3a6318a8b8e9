// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

// Firmware versions compare as versions, not as plain text: a run of digits counts as a number
// and everything else as text, so "V1.10" is newer than "V1.9" and "V1.9a" newer than "V1.9".

// Negative, zero or positive as `a` is older than, the same as or newer than `b`. A total order:
// zero only for equal texts. Versions that read as the same numbers ("V1.09" and "V1.9") are told
// apart by their bytes, so that no two different texts count as one version.
int CompareVersions(std::string_view a, std::string_view b);

// True when `offered` is a newer version than `installed`.
inline bool IsNewerVersion(std::string_view offered, std::string_view installed) {
    return CompareVersions(offered, installed) > 0;
}
