#include "platform/ProfileFile.h"

#include "platform/TextEncoding.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

namespace platform {
namespace {

constexpr std::string_view utf16Bom = "\xFF\xFE";

struct Line {
    std::string text;       // without its line end
    std::string terminator; // "\r\n", "\n" or "" for a last line without one
};

struct ProfileText {
    bool utf16 = false;
    std::vector<Line> lines;
};

std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool sameName(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

std::optional<std::string> readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::optional<ProfileText> loadProfile(const std::filesystem::path& file) {
    auto bytes = readBytes(file);
    if (!bytes)
        return std::nullopt;
    ProfileText profile;
    std::string text;
    if (bytes->starts_with(utf16Bom)) {
        profile.utf16 = true;
        text = utf16ToUtf8(decodeUtf16Le(std::string_view(*bytes).substr(utf16Bom.size())));
    } else {
        text = std::move(*bytes);
    }
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        Line line;
        if (end == std::string::npos) {
            line.text = text.substr(start);
            start = text.size();
        } else {
            line.text = text.substr(start, end - start);
            line.terminator = "\n";
            start = end + 1;
        }
        if (!line.terminator.empty() && line.text.ends_with('\r')) {
            line.text.pop_back();
            line.terminator = "\r\n";
        }
        profile.lines.push_back(std::move(line));
    }
    return profile;
}

std::optional<std::string_view> sectionName(std::string_view line) {
    line = trimmed(line);
    if (!line.starts_with('['))
        return std::nullopt;
    line.remove_prefix(1);
    return trimmed(line.substr(0, line.find(']')));
}

struct KeyLine {
    std::string_view key;
    std::string_view value;
};

std::optional<KeyLine> keyLine(std::string_view line) {
    const std::string_view content = trimmed(line);
    if (content.empty() || content.starts_with(';'))
        return std::nullopt;
    const size_t equals = content.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    return KeyLine{trimmed(content.substr(0, equals)), trimmed(content.substr(equals + 1))};
}

// Index of the line after the section header, and one past the section's last line.
struct SectionRange {
    size_t first;
    size_t end;
};

std::optional<SectionRange> findSection(const ProfileText& profile, std::string_view section) {
    for (size_t i = 0; i < profile.lines.size(); ++i) {
        const auto name = sectionName(profile.lines[i].text);
        if (!name || !sameName(*name, section))
            continue;
        size_t end = i + 1;
        while (end < profile.lines.size() && !sectionName(profile.lines[end].text))
            ++end;
        return SectionRange{i + 1, end};
    }
    return std::nullopt;
}

std::optional<size_t> findKey(const ProfileText& profile, SectionRange range,
                              std::string_view key) {
    for (size_t i = range.first; i < range.end; ++i) {
        const auto entry = keyLine(profile.lines[i].text);
        if (entry && sameName(entry->key, key))
            return i;
    }
    return std::nullopt;
}

std::string_view unquoted(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

std::string cutToCapacity(std::string_view value, std::size_t capacity) {
    if (capacity == 0)
        return {};
    std::u16string units = utf8ToUtf16(value);
    if (units.size() > capacity - 1)
        units.resize(capacity - 1);
    return utf16ToUtf8(units);
}

std::string lineEnd(const ProfileText& profile) {
    for (const Line& line : profile.lines)
        if (!line.terminator.empty())
            return line.terminator;
    return "\r\n";
}

bool saveProfile(const std::filesystem::path& file, const ProfileText& profile) {
    std::string text;
    for (const Line& line : profile.lines)
        text += line.text + line.terminator;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    if (profile.utf16)
        out << utf16Bom << encodeUtf16Le(utf8ToUtf16(text));
    else
        out << text;
    out.flush();
    return static_cast<bool>(out);
}

} // namespace

std::string readProfileString(const std::filesystem::path& file, std::string_view section,
                              std::string_view key, std::string_view fallback,
                              std::size_t capacity) {
    std::string_view result = fallback;
    const auto profile = loadProfile(file);
    std::optional<std::string> found;
    if (profile) {
        if (const auto range = findSection(*profile, section)) {
            if (const auto index = findKey(*profile, *range, key))
                found = std::string(unquoted(keyLine(profile->lines[*index].text)->value));
        }
    }
    if (found)
        result = *found;
    return cutToCapacity(result, capacity);
}

std::optional<std::vector<std::pair<std::string, std::string>>>
readProfileSection(const std::filesystem::path& file, std::string_view section,
                   std::size_t capacity) {
    const auto profile = loadProfile(file);
    if (!profile)
        return std::nullopt;
    const auto range = findSection(*profile, section);
    if (!range)
        return std::nullopt;
    std::vector<std::pair<std::string, std::string>> entries;
    for (size_t i = range->first; i < range->end; ++i)
        if (const auto entry = keyLine(profile->lines[i].text))
            entries.emplace_back(std::string(entry->key),
                                 cutToCapacity(unquoted(entry->value), capacity));
    return entries;
}

bool writeProfileString(const std::filesystem::path& file, std::string_view section,
                        std::string_view key, std::string_view value) {
    ProfileText profile = loadProfile(file).value_or(ProfileText{});
    const std::string eol = lineEnd(profile);
    const Line entry{std::string(key) + "=" + std::string(value), eol};

    // The line before an insertion point must end, or the new line would join it.
    const auto endLineBefore = [&](size_t index) {
        if (index > 0 && profile.lines[index - 1].terminator.empty())
            profile.lines[index - 1].terminator = eol;
    };

    if (const auto range = findSection(profile, section)) {
        if (const auto index = findKey(profile, *range, key)) {
            profile.lines[*index].text = entry.text;
        } else {
            size_t insertAt = range->end;
            while (insertAt > range->first && trimmed(profile.lines[insertAt - 1].text).empty())
                --insertAt;
            endLineBefore(insertAt);
            profile.lines.insert(profile.lines.begin() + static_cast<std::ptrdiff_t>(insertAt),
                                 entry);
        }
    } else {
        endLineBefore(profile.lines.size());
        profile.lines.push_back(Line{"[" + std::string(section) + "]", eol});
        profile.lines.push_back(entry);
    }
    return saveProfile(file, profile);
}

} // namespace platform
