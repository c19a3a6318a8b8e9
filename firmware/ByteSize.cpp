// SPDX-License-Identifier: GPL-3.0-or-later
#include "firmware/ByteSize.h"

#include <array>

// Whole integers only: a size near 2^64, as a hostile server may announce, neither overflows nor
// rounds up through a floating-point value.
std::string FormatByteSize(std::uint64_t bytes) {
    if (bytes < 1024)
        return std::to_string(bytes) + " bytes";
    static constexpr std::array<const char*, 6> units = {"KB", "MB", "GB", "TB", "PB", "EB"};
    size_t unit = 0;
    while (unit + 1 < units.size() && (bytes >> (10 * (unit + 2))) != 0)
        ++unit;
    const unsigned shift = 10 * static_cast<unsigned>(unit + 1);
    const std::uint64_t whole = bytes >> shift;
    const std::uint64_t mask = (std::uint64_t{1} << shift) - 1;
    std::uint64_t rest = bytes & mask;
    const int decimals = whole < 10 ? 2 : whole < 100 ? 1 : 0;
    std::string text = std::to_string(whole);
    if (decimals > 0)
        text += '.';
    for (int i = 0; i < decimals; ++i) {
        // rest < 2^60, so ten times it still fits.
        rest *= 10;
        text += static_cast<char>('0' + (rest >> shift));
        rest &= mask;
    }
    return text + " " + units[unit];
}
