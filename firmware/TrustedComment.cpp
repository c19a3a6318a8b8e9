// SPDX-License-Identifier: GPL-3.0-or-later
#include "firmware/TrustedComment.h"

#include <algorithm>
#include <charconv>

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The number must fill the whole value: for "17x" from_chars reads 17 but stops before the x, so
// it is refused, as are an empty text, a negative number and one too large for 64 bits.
std::optional<std::int64_t> Seconds(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0 || text.empty() ||
        text.front() == '+')
        return std::nullopt;
    return value;
}

std::optional<std::string> Sha256(std::string_view text) {
    if (text.size() != 64 || !std::all_of(text.begin(), text.end(), IsHexDigit))
        return std::nullopt;
    std::string lower(text);
    // Only A to F move, by the 32 that parts the cases in ASCII ('A' 65, 'a' 97), so that the
    // digest can later be compared as plain text.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'F' ? static_cast<char>(c + 32) : c; });
    return lower;
}

// Nothing returned means the field was stored; a text is the reason it was not. The repeat is
// checked first, so a second "file:" is reported as a repeat even when its value is unreadable
// too.
template <class Value>
std::optional<std::string> Take(std::optional<Value>& field, std::optional<Value> value,
                                std::string_view key) {
    if (field)
        return "has \"" + std::string(key) + ":\" twice in its trusted comment";
    if (!value)
        return "has a trusted comment whose \"" + std::string(key) + ":\" can't be read";
    field = std::move(value);
    return std::nullopt;
}

} // namespace

std::variant<TrustedComment, std::string> ReadTrustedComment(std::string_view comment) {
    TrustedComment fields;
    while (!comment.empty()) {
        const auto start = std::find_if_not(comment.begin(), comment.end(), IsBlank);
        comment.remove_prefix(static_cast<std::size_t>(start - comment.begin()));
        // Trailing blanks leave an empty word here, which has no colon and so ends the loop
        // quietly.
        const auto end = std::find_if(comment.begin(), comment.end(), IsBlank);
        const std::string_view word =
            comment.substr(0, static_cast<std::size_t>(end - comment.begin()));
        comment.remove_prefix(word.size());
        // Only the first colon parts key and value: "file:a:b" gives the file name "a:b", while
        // "hashed" has none and is passed over.
        const auto colon = word.find(':');
        if (colon == std::string_view::npos)
            continue;
        const std::string_view key = word.substr(0, colon);
        const std::string_view value = word.substr(colon + 1);
        std::optional<std::string> problem;
        if (key == "timestamp")
            problem = Take(fields.timestamp, Seconds(value), key);
        else if (key == "file")
            problem = Take(fields.file,
                           value.empty() ? std::nullopt : std::optional<std::string>(value), key);
        else if (key == "sha256")
            problem = Take(fields.sha256, Sha256(value), key);
        if (problem)
            return *problem;
    }
    return fields;
}
