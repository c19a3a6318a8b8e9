// SPDX-License-Identifier: GPL-3.0-or-later
#include "i18n/BuiltInTexts.h"

#include "i18n/LanguageFiles.h"
#include "platform/Resources.h"
#include "platform/TextEncoding.h"

#include <algorithm>
#include <optional>

namespace {

// The built-in file's name is the language's with blanks as underscores.
int ResourceNumberOf(std::string_view languageName) {
    // "Traditional Chinese" gives "Multi_Traditional_Chinese.ini"; the match is exact, case
    // included.
    std::string fileName = "Multi_" + std::string(languageName) + ".ini";
    std::replace(fileName.begin(), fileName.end(), ' ', '_');
    for (const BuiltInLanguageFile& file : BuiltInLanguageFiles)
        if (file.fileName == fileName)
            return file.resourceNumber;
    // An unknown name gets the table's first entry, the same one BuiltInText falls back to, so the
    // table's order matters.
    return BuiltInLanguageFiles.front().resourceNumber;
}

// A backslash before anything but n stays as it is, and a doubled one is no escape: two
// backslashes and an n give one backslash and a line feed.
std::string WithLineFeeds(std::string_view stored) {
    std::string text;
    for (size_t i = 0; i < stored.size(); ++i) {
        if (stored[i] == '\\' && i + 1 < stored.size() && stored[i + 1] == 'n') {
            text += '\n';
            ++i;
        } else {
            text += stored[i];
        }
    }
    return text;
}

// The program's own files: UTF-16 LE after a byte-order mark, CR LF, "key=value" in [String].
std::optional<std::string> StoredText(int resourceNumber, std::string_view key) {
    const auto bytes = platform::LoadResource("OWNER_DATA", resourceNumber);
    // Without two bytes to skip as the mark, substr(2) below would throw.
    if (!bytes || bytes->size() < 2)
        return std::nullopt;
    const std::string text =
        platform::Utf16ToUtf8(platform::DecodeUtf16Le(std::string_view(*bytes).substr(2)));
    bool inStrings = false;
    for (size_t start = 0; start < text.size();) {
        // The min turns npos into the text's size, so a last line without CR LF is still read.
        const size_t end = std::min(text.find("\r\n", start), text.size());
        const std::string_view line = std::string_view(text).substr(start, end - start);
        start = end + 2;
        if (line.starts_with('[')) {
            inStrings = line == "[String]";
            continue;
        }
        // The '=' right after the key keeps "AB" from matching "ABC=x"; the size test keeps that
        // index inside the line.
        if (inStrings && line.size() > key.size() && line.starts_with(key) &&
            line[key.size()] == '=')
            return std::string(line.substr(key.size() + 1));
    }
    return std::nullopt;
}

} // namespace

std::string BuiltInText(std::string_view languageName, std::string_view key) {
    auto stored = StoredText(ResourceNumberOf(languageName), key);
    // Only a missing key falls back: "key=" yields an empty text that stands.
    if (!stored)
        stored = StoredText(BuiltInLanguageFiles.front().resourceNumber, key);
    return stored ? WithLineFeeds(*stored) : std::string();
}
