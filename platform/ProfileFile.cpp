// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ProfileFile.h"

#include "platform/SafeFile.h"
#include "platform/TextEncoding.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace platform {
namespace {

constexpr std::string_view utf16Bom = "\xFF\xFE";

// One line of the file. `bytes` and `terminator` are exactly what the file holds, so that a line
// nobody changes is written back byte for byte, even when it is not valid text; `text` is the
// line as UTF-8 for matching names (malformed units read as U+FFFD there only).
struct Line {
    std::string text;
    std::string bytes;
    std::string terminator; // "\r\n", "\n" or "" for a last line without one, in file bytes
};

struct ProfileText {
    bool utf16 = false;
    std::vector<Line> lines;
};

std::string_view Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool SameName(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

std::string Encoded(const ProfileText& profile, std::string_view utf8) {
    return profile.utf16 ? EncodeUtf16Le(Utf8ToUtf16(utf8)) : std::string(utf8);
}

std::string Decoded(const ProfileText& profile, std::string_view bytes) {
    return profile.utf16 ? Utf16ToUtf8(DecodeUtf16Le(bytes)) : std::string(bytes);
}

// Hands `visit` the file's lines in order (after any byte-order mark), split at every "\n" of
// 8-bit text or every "\n" code unit at an even offset of UTF-16 text, until it returns false.
// Lines are made one at a time, so a reader that finds its key early decodes no more.
template <typename Visit> void ForEachLine(std::string_view bytes, bool utf16, Visit visit) {
    const ProfileText encoding{utf16, {}};
    const std::string lf = Encoded(encoding, "\n");
    const std::string cr = Encoded(encoding, "\r");
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find(lf, start);
        while (utf16 && end != std::string_view::npos && (end - start) % 2 != 0)
            end = bytes.find(lf, end + 1);
        Line line;
        if (end == std::string_view::npos) {
            line.bytes = bytes.substr(start);
            start = bytes.size();
        } else {
            line.bytes = bytes.substr(start, end - start);
            line.terminator = lf;
            start = end + lf.size();
        }
        if (!line.terminator.empty() && line.bytes.ends_with(cr) &&
            (line.bytes.size() - cr.size()) % cr.size() == 0) {
            line.bytes.resize(line.bytes.size() - cr.size());
            line.terminator = cr + lf;
        }
        line.text = Decoded(encoding, line.bytes);
        if (!visit(std::move(line)))
            return;
    }
}

std::string_view WithoutBom(std::string_view bytes) {
    if (bytes.starts_with(utf16Bom))
        bytes.remove_prefix(utf16Bom.size());
    return bytes;
}

ProfileText SplitLines(std::string_view bytes) {
    ProfileText profile;
    profile.utf16 = bytes.starts_with(utf16Bom);
    ForEachLine(WithoutBom(bytes), profile.utf16, [&profile](Line line) {
        profile.lines.push_back(std::move(line));
        return true;
    });
    return profile;
}

// The file's lines; a missing file is an empty profile, and nothing when the file can't be read.
std::optional<ProfileText> LoadProfile(const std::filesystem::path& file) {
    const auto bytes = ReadProfileBytes(file);
    if (!bytes)
        return std::nullopt;
    return SplitLines(*bytes);
}

std::optional<std::string_view> SectionName(std::string_view line) {
    line = Trimmed(line);
    if (!line.starts_with('['))
        return std::nullopt;
    line.remove_prefix(1);
    return Trimmed(line.substr(0, line.find(']')));
}

struct KeyLine {
    std::string_view key;
    std::string_view value;
};

std::optional<KeyLine> ParseKeyLine(std::string_view line) {
    const std::string_view content = Trimmed(line);
    if (content.empty() || content.starts_with(';'))
        return std::nullopt;
    const size_t equals = content.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    return KeyLine{Trimmed(content.substr(0, equals)), Trimmed(content.substr(equals + 1))};
}

// Index of the line after the section header, and one past the section's last line.
struct SectionRange {
    size_t first;
    size_t end;
};

std::optional<SectionRange> FindSection(const ProfileText& profile, std::string_view section) {
    for (size_t i = 0; i < profile.lines.size(); ++i) {
        const auto name = SectionName(profile.lines[i].text);
        if (!name || !SameName(*name, section))
            continue;
        size_t end = i + 1;
        while (end < profile.lines.size() && !SectionName(profile.lines[end].text))
            ++end;
        return SectionRange{i + 1, end};
    }
    return std::nullopt;
}

std::optional<size_t> FindKey(const ProfileText& profile, SectionRange range,
                              std::string_view key) {
    for (size_t i = range.first; i < range.end; ++i) {
        const auto entry = ParseKeyLine(profile.lines[i].text);
        if (entry && SameName(entry->key, key))
            return i;
    }
    return std::nullopt;
}

std::string_view Unquoted(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

std::string CutToCapacity(std::string_view value, std::size_t capacity) {
    if (capacity == 0)
        return {};
    std::u16string units = Utf8ToUtf16(value);
    if (units.size() > capacity - 1)
        units.resize(capacity - 1);
    return Utf16ToUtf8(units);
}

// The line end new lines get, as text: the file's first, or CR LF.
std::string LineEnd(const ProfileText& profile) {
    for (const Line& line : profile.lines)
        if (!line.terminator.empty())
            return Decoded(profile, line.terminator);
    return "\r\n";
}

Line NewLine(const ProfileText& profile, std::string text, std::string_view eol) {
    Line line;
    line.bytes = Encoded(profile, text);
    line.terminator = Encoded(profile, eol);
    line.text = std::move(text);
    return line;
}

// Where lines can be added at the end: before a last line that stops in the middle of a UTF-16
// unit, so that the new lines stay whole units and that line keeps its bytes.
size_t EndForNewLines(const ProfileText& profile) {
    const bool halfUnitAtEnd =
        profile.utf16 && !profile.lines.empty() && profile.lines.back().bytes.size() % 2 != 0;
    return profile.lines.size() - (halfUnitAtEnd ? 1 : 0);
}

std::string BytesOf(const ProfileText& profile) {
    std::string bytes = profile.utf16 ? std::string(utf16Bom) : std::string();
    for (const Line& line : profile.lines)
        bytes += line.bytes + line.terminator;
    return bytes;
}

} // namespace

std::optional<std::string> ReadProfileBytes(const std::filesystem::path& file) {
    std::string bytes;
    const FileResult read = ReadWholeFile(file, bytes);
    if (read)
        return bytes;
    if (read.error == ENOENT || read.error == ENOTDIR)
        return std::string();
    return std::nullopt;
}

std::string ReadProfileString(const std::filesystem::path& file, std::string_view section,
                              std::string_view key, std::string_view fallback,
                              std::size_t capacity) {
    std::string bytes;
    if (!ReadWholeFile(file, bytes))
        return CutToCapacity(fallback, capacity);
    return ProfileStringIn(bytes, section, key, fallback, capacity);
}

std::string ProfileStringIn(std::string_view bytes, std::string_view section, std::string_view key,
                            std::string_view fallback, std::size_t capacity) {
    // The first section of that name holds the key or nothing does; later lines are not read.
    bool inSection = false;
    std::optional<std::string> found;
    ForEachLine(WithoutBom(bytes), bytes.starts_with(utf16Bom), [&](const Line& line) {
        if (const auto name = SectionName(line.text)) {
            if (inSection)
                return false;
            inSection = SameName(*name, section);
        } else if (inSection) {
            const auto entry = ParseKeyLine(line.text);
            if (entry && SameName(entry->key, key)) {
                found = std::string(Unquoted(entry->value));
                return false;
            }
        }
        return true;
    });
    return CutToCapacity(found ? std::string_view(*found) : fallback, capacity);
}

std::optional<std::vector<std::pair<std::string, std::string>>>
ReadProfileSection(const std::filesystem::path& file, std::string_view section,
                   std::size_t capacity) {
    const auto bytes = ReadProfileBytes(file);
    if (!bytes)
        return std::nullopt;
    return ProfileSectionIn(*bytes, section, capacity);
}

std::optional<std::vector<std::pair<std::string, std::string>>>
ProfileSectionIn(std::string_view bytes, std::string_view section, std::size_t capacity) {
    const ProfileText profile = SplitLines(bytes);
    const auto range = FindSection(profile, section);
    if (!range)
        return std::nullopt;
    std::vector<std::pair<std::string, std::string>> entries;
    for (size_t i = range->first; i < range->end; ++i)
        if (const auto entry = ParseKeyLine(profile.lines[i].text))
            entries.emplace_back(std::string(entry->key),
                                 CutToCapacity(Unquoted(entry->value), capacity));
    return entries;
}

namespace {

std::string WithString(ProfileText profile, std::string_view section, std::string_view key,
                       std::string_view value) {
    const std::string eol = LineEnd(profile);
    const std::string entry = std::string(key) + "=" + std::string(value);

    // The line before an insertion point must end, or the new line would join it.
    const auto endLineBefore = [&](size_t index) {
        if (index > 0 && profile.lines[index - 1].terminator.empty())
            profile.lines[index - 1].terminator = Encoded(profile, eol);
    };

    if (const auto range = FindSection(profile, section)) {
        if (const auto index = FindKey(profile, *range, key)) {
            const std::string terminator = profile.lines[*index].terminator;
            profile.lines[*index] = NewLine(profile, entry, "");
            profile.lines[*index].terminator = terminator;
        } else {
            size_t insertAt = std::min(range->end, EndForNewLines(profile));
            while (insertAt > range->first && Trimmed(profile.lines[insertAt - 1].text).empty())
                --insertAt;
            endLineBefore(insertAt);
            profile.lines.insert(profile.lines.begin() + static_cast<std::ptrdiff_t>(insertAt),
                                 NewLine(profile, entry, eol));
        }
    } else {
        const size_t insertAt = EndForNewLines(profile);
        endLineBefore(insertAt);
        // Appended piece by piece: "[" + text + "]" draws a false -Wrestrict from GCC 12 at -O3.
        std::string header(1, '[');
        header.append(section).push_back(']');
        const auto at = profile.lines.begin() + static_cast<std::ptrdiff_t>(insertAt);
        profile.lines.insert(at, {NewLine(profile, header, eol), NewLine(profile, entry, eol)});
    }
    return BytesOf(profile);
}

} // namespace

std::string ProfileBytesWithString(std::string_view bytes, std::string_view section,
                                   std::string_view key, std::string_view value) {
    return WithString(SplitLines(bytes), section, key, value);
}

std::optional<std::string> ProfileFileWithString(const std::filesystem::path& file,
                                                 std::string_view section, std::string_view key,
                                                 std::string_view value) {
    auto profile = LoadProfile(file);
    if (!profile)
        return std::nullopt;
    return WithString(std::move(*profile), section, key, value);
}

bool WriteProfileString(const std::filesystem::path& file, std::string_view section,
                        std::string_view key, std::string_view value) {
    const auto bytes = ProfileFileWithString(file, section, key, value);
    return bytes && static_cast<bool>(ReplaceFile(file, *bytes));
}

} // namespace platform
