// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/JsonText.h"

#include <cstdio>

namespace {

// Length of the well-formed UTF-8 sequence starting at `pos`, or 0 when there is none.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t pos) {
    const auto byte = [&text](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(pos);
    std::size_t length = 0;
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    else
        return 0;
    if (pos + length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((byte(pos + i) & 0xC0) != 0x80)
            return 0;
    // Overlong forms, surrogates and code points past U+10FFFF.
    const unsigned char second = byte(pos + 1);
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
        (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F))
        return 0;
    return length;
}

std::string UnicodeEscape(unsigned code) {
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\u%04x", code);
    return escaped;
}

} // namespace

std::string JsonString(std::string_view text) {
    std::string json = "\"";
    for (std::size_t pos = 0; pos < text.size();) {
        const char c = text[pos];
        const std::size_t length = Utf8SequenceLength(text, pos);
        if (length == 0) {
            // The camera's file is 8-bit text: a byte that is no UTF-8 is taken as Latin-1.
            json += UnicodeEscape(static_cast<unsigned char>(c));
            ++pos;
            continue;
        }
        if (length > 1) {
            json.append(text.substr(pos, length));
            pos += length;
            continue;
        }
        ++pos;
        if (c == '"')
            json += "\\\"";
        else if (c == '\\')
            json += "\\\\";
        else if (c == '\n')
            json += "\\n";
        else if (static_cast<unsigned char>(c) < 0x20)
            json += UnicodeEscape(static_cast<unsigned char>(c));
        else
            json += c;
    }
    return json + "\"";
}
