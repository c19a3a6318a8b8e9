#include "firmware/ByteSize.h"

#include <array>
#include <cmath>
#include <cstdio>

std::string FormatByteSize(std::uint64_t bytes) {
    if (bytes < 1024)
        return std::to_string(bytes) + " bytes";
    static constexpr std::array<const char*, 6> units = {"KB", "MB", "GB", "TB", "PB", "EB"};
    size_t unit = 0;
    long double scale = 1024.0L;
    while (unit + 1 < units.size() && bytes >= scale * 1024.0L) {
        scale *= 1024.0L;
        ++unit;
    }
    const long double value = static_cast<long double>(bytes) / scale;
    char text[32];
    if (value < 10.0L)
        std::snprintf(text, sizeof text, "%.2Lf %s", std::floor(value * 100.0L) / 100.0L,
                      units[unit]);
    else if (value < 100.0L)
        std::snprintf(text, sizeof text, "%.1Lf %s", std::floor(value * 10.0L) / 10.0L,
                      units[unit]);
    else
        std::snprintf(text, sizeof text, "%.0Lf %s", std::floor(value), units[unit]);
    return text;
}
