// Any bytes as an INI file: reading a key never fails, and writing one key changes nothing but
// that key's line (or adds it, with its section when missing): every other line keeps its bytes.

#include "platform/ProfileFile.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

void Require(bool holds) {
    if (!holds)
        std::abort();
}

struct RawLine {
    std::string content;    // bytes without the line end
    std::string terminator; // CR LF or LF units, or empty for a last line without one
};

// The file's lines as bytes: UTF-16 LE files (with a byte-order mark) end a line at each
// line-feed unit, others at each line-feed byte; a CR right before it belongs to the line end.
std::vector<RawLine> LinesOf(std::string_view bytes) {
    const bool utf16 = bytes.starts_with("\xFF\xFE");
    const std::size_t unit = utf16 ? 2 : 1;
    const std::string_view lf = utf16 ? std::string_view("\n\0", 2) : std::string_view("\n");
    const std::string_view cr = utf16 ? std::string_view("\r\0", 2) : std::string_view("\r");
    const auto line = [&](std::size_t from, std::size_t to, std::string_view end) {
        RawLine raw{std::string(bytes.substr(from, to - from)), std::string(end)};
        if (!end.empty() && raw.content.ends_with(cr) && raw.content.size() % unit == 0) {
            raw.content.resize(raw.content.size() - unit);
            raw.terminator = std::string(cr) + std::string(end);
        }
        return raw;
    };
    std::vector<RawLine> lines;
    std::size_t start = utf16 ? 2 : 0;
    std::size_t at = start;
    while (at + unit <= bytes.size()) {
        if (bytes.substr(at, unit) == lf) {
            lines.push_back(line(start, at, lf));
            start = at + unit;
        }
        at += unit;
    }
    if (start < bytes.size())
        lines.push_back(line(start, bytes.size(), ""));
    return lines;
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::filesystem::path& ScratchFile() {
    // In memory where the machine has it: the store flushes every save to the device.
    static const std::filesystem::path folder = std::filesystem::is_directory("/dev/shm")
                                                    ? std::filesystem::path("/dev/shm")
                                                    : std::filesystem::temp_directory_path();
    static const std::filesystem::path file =
        folder / ("profile-file-fuzz-" + std::to_string(::getpid()) + ".ini");
    return file;
}

// Lines outside the changed place are the same bytes; a line that had no line end may gain one.
void RequireOnlyOneKeyChanged(const std::vector<RawLine>& before,
                              const std::vector<RawLine>& after) {
    std::size_t prefix = 0;
    while (prefix < before.size() && prefix < after.size() &&
           before[prefix].content == after[prefix].content)
        ++prefix;
    std::size_t suffix = 0;
    while (suffix < before.size() - prefix && suffix < after.size() - prefix &&
           before[before.size() - 1 - suffix].content == after[after.size() - 1 - suffix].content)
        ++suffix;
    Require(before.size() - prefix - suffix <= 1);
    Require(after.size() - prefix - suffix <= 2);
    for (std::size_t i = 0; i < prefix; ++i)
        Require(before[i].terminator.empty() || before[i].terminator == after[i].terminator);
    for (std::size_t i = 1; i <= suffix; ++i)
        Require(before[before.size() - i].terminator == after[after.size() - i].terminator);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(ScratchFile(), std::ios::binary | std::ios::trunc) << bytes;

    platform::readProfileString(ScratchFile(), "String", "IDC_PHOTO", "Not found", 1000);
    Require(platform::writeProfileString(ScratchFile(), "Setting", "Language", "French"));
    const std::string written = ReadFile(ScratchFile());
    RequireOnlyOneKeyChanged(LinesOf(bytes), LinesOf(written));

    // Whole UTF-16 units (or 8-bit text) read back what was written.
    const bool utf16 = bytes.starts_with("\xFF\xFE");
    if (!utf16 || bytes.size() % 2 == 0)
        Require(platform::readProfileString(ScratchFile(), "Setting", "Language", "", 1000) ==
                "French");
    return 0;
}
