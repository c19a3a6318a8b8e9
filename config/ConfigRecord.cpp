// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/ConfigRecord.h"

#include <charconv>
#include <vector>

namespace {

bool IsScanBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Moves past a number too big for 32 bits, as ScanInteger would read it; false when there is no
// number at `pos`. Such a field reads as 0 and the fields after it are still read.
bool SkipNumber(std::string_view text, std::size_t& pos) {
    std::size_t cursor = pos;
    while (cursor < text.size() && IsScanBlank(text[cursor]))
        ++cursor;
    if (cursor < text.size() && (text[cursor] == '+' || text[cursor] == '-'))
        ++cursor;
    const std::size_t digitsStart = cursor;
    while (cursor < text.size() && text[cursor] >= '0' && text[cursor] <= '9')
        ++cursor;
    if (cursor == digitsStart)
        return false;
    pos = cursor;
    return true;
}

} // namespace

std::string WithoutBrackets(std::string_view line) {
    std::string copy;
    copy.reserve(line.size());
    for (const char c : line)
        if (c != '[' && c != ']')
            copy += c;
    return copy;
}

std::optional<std::int32_t> ScanInteger(std::string_view text, std::size_t& pos) {
    std::size_t cursor = pos;
    while (cursor < text.size() && IsScanBlank(text[cursor]))
        ++cursor;
    bool negative = false;
    if (cursor < text.size() && (text[cursor] == '+' || text[cursor] == '-')) {
        negative = text[cursor] == '-';
        ++cursor;
    }
    const std::size_t digitsStart = cursor;
    while (cursor < text.size() && text[cursor] >= '0' && text[cursor] <= '9')
        ++cursor;
    if (cursor == digitsStart)
        return std::nullopt;

    // Parse with the sign attached so that -2147483648 still fits.
    std::string digits = negative ? "-" : "";
    digits.append(text.substr(digitsStart, cursor - digitsStart));
    std::int32_t value = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (result.ec != std::errc())
        return std::nullopt;
    pos = cursor;
    return value;
}

namespace {

// ParseRecord's reading; true when all fourteen fields were numbers that fit.
bool ReadFields(std::string_view line, RecordValues& values) {
    values.fill(0);
    const std::string fields = WithoutBrackets(line);
    std::size_t pos = 0;
    bool complete = true;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) {
            // Each field after the first needs a comma right before it, so a short line or a blank
            // before a comma ends the reading and the remaining fields stay 0.
            if (pos >= fields.size() || fields[pos] != ',')
                return false;
            ++pos;
        }
        // A failed scan leaves `pos` alone, so SkipNumber can start from the same place:
        // "5,99999999999,7" gives 5, 0, 7.
        const auto value = ScanInteger(fields, pos);
        if (value)
            values[i] = *value;
        else if (SkipNumber(fields, pos))
            complete = false;
        else
            return false;
    }
    return complete;
}

} // namespace

void ParseRecord(std::string_view line, RecordValues& values) {
    ReadFields(line, values);
}

void FormatRecord(const RecordValues& values, std::string& line) {
    std::string text = "[";
    for (const std::int32_t value : values)
        text += std::to_string(value) + ",";
    text += "]\n";
    line = std::move(text);
}

void UpdateRecord(const RecordValues& values, std::string& line) {
    RecordValues held{};
    if (ReadFields(line, held)) {
        FormatRecord(values, line);
        return;
    }
    if (held == values)
        return;
    // The fields as ParseRecord counts them, up to the closing bracket: the text between commas.
    std::string_view body = line;
    body = body.substr(0, body.find(']'));
    const std::string fields =
        WithoutBrackets(body.ends_with('\n') ? body.substr(0, body.size() - 1) : body);
    std::vector<std::string> pieces;
    for (std::size_t start = 0; pieces.size() < values.size();) {
        const std::size_t comma = fields.find(',', start);
        // Every field ends in a comma: nothing after the last one is no field.
        if (comma == std::string::npos && start == fields.size())
            break;
        pieces.push_back(fields.substr(start, comma - start));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    // Fields the line lacks are added only as far as a changed value needs them.
    std::size_t count = pieces.size();
    for (std::size_t i = count; i < values.size(); ++i)
        if (values[i] != held[i])
            count = i + 1;
    pieces.resize(count, "0");
    for (std::size_t i = 0; i < count; ++i)
        if (values[i] != held[i])
            pieces[i] = std::to_string(values[i]);
    std::string text = "[";
    for (const std::string& piece : pieces)
        text += piece + ",";
    line = text + "]\n";
}
