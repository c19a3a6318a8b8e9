// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as an INI file: reading a key never fails, and writing one key changes nothing but
// that key's line (or adds it, with its section when missing): every other line keeps its bytes.

#include "fuzz/FuzzSupport.h"
#include "platform/ProfileFile.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

using fuzzsupport::ReadFile;
using fuzzsupport::Require;

namespace {

struct RawLine {
    std::string content;    // bytes up to the line-feed unit (a CR before it included)
    std::string terminator; // the line-feed unit, or empty for a last line without one
    std::string_view cr;    // the carriage-return unit of the file's encoding

    bool operator==(const RawLine& other) const {
        return content == other.content && terminator == other.terminator;
    }
    // Unchanged, or a last line that only gained a line end (CR LF or LF).
    bool KeptIn(const RawLine& after) const {
        return *this == after ||
               (terminator.empty() && !after.terminator.empty() &&
                (after.content == content || after.content == content + std::string(cr)));
    }
};

// The file's lines as bytes: UTF-16 LE files (with a byte-order mark) end a line at each
// line-feed unit, others at each line-feed byte.
std::vector<RawLine> LinesOf(std::string_view bytes) {
    const bool utf16 = bytes.starts_with("\xFF\xFE");
    const std::size_t unit = utf16 ? 2 : 1;
    const std::string_view lf = utf16 ? std::string_view("\n\0", 2) : std::string_view("\n");
    const std::string_view cr = utf16 ? std::string_view("\r\0", 2) : std::string_view("\r");
    std::vector<RawLine> lines;
    std::size_t start = utf16 ? 2 : 0;
    for (std::size_t at = start; at + unit <= bytes.size(); at += unit) {
        if (bytes.substr(at, unit) == lf) {
            lines.push_back({std::string(bytes.substr(start, at - start)), std::string(lf), cr});
            start = at + unit;
        }
    }
    if (start < bytes.size())
        lines.push_back({std::string(bytes.substr(start)), "", cr});
    return lines;
}

const std::filesystem::path& ScratchFile() {
    static const std::filesystem::path file = fuzzsupport::ScratchFile("profile-file-fuzz", ".ini");
    return file;
}

// Lines outside the changed place keep their bytes; only a last line may gain a line end.
void RequireOnlyOneKeyChanged(const std::vector<RawLine>& before,
                              const std::vector<RawLine>& after) {
    std::size_t prefix = 0;
    while (prefix < before.size() && prefix < after.size() && before[prefix].KeptIn(after[prefix]))
        ++prefix;
    std::size_t suffix = 0;
    while (suffix < before.size() - prefix && suffix < after.size() - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    Require(before.size() - prefix - suffix <= 1);
    Require(after.size() - prefix - suffix <= 2);
}

bool SameAsciiName(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

// Reading one key stops at the key; reading the section reads it whole. Both must agree.
void RequireSameAsTheSection(const std::filesystem::path& file, std::string_view section,
                             std::string_view key) {
    std::string expected = "Not found";
    if (const auto entries = platform::ReadProfileSection(file, section, 1000)) {
        const auto match = std::find_if(entries->begin(), entries->end(), [&](const auto& entry) {
            return SameAsciiName(entry.first, key);
        });
        if (match != entries->end())
            expected = match->second;
    }
    Require(platform::ReadProfileString(file, section, key, "Not found", 1000) == expected);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(ScratchFile(), std::ios::binary | std::ios::trunc) << bytes;

    RequireSameAsTheSection(ScratchFile(), "String", "IDC_PHOTO");
    RequireSameAsTheSection(ScratchFile(), "Setting", "Language");
    Require(platform::WriteProfileString(ScratchFile(), "Setting", "Language", "French"));
    const std::string written = ReadFile(ScratchFile());
    RequireOnlyOneKeyChanged(LinesOf(bytes), LinesOf(written));

    // Whole UTF-16 units (or 8-bit text) read back what was written.
    const bool utf16 = bytes.starts_with("\xFF\xFE");
    if (!utf16 || bytes.size() % 2 == 0)
        Require(platform::ReadProfileString(ScratchFile(), "Setting", "Language", "", 1000) ==
                "French");
    return 0;
}
