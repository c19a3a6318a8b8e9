// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

// A byte count in the short form of a file manager: "512 bytes", "532 KB", "12.3 KB",
// "1.20 MB", three significant digits from 1 KB on, cut rather than rounded so that a size
// never reads larger than it is.
std::string FormatByteSize(std::uint64_t bytes);
