// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/ConfigFileText.h"

#include <algorithm>

std::string_view ByteOrderMarkOf(std::string_view text) {
    constexpr std::string_view mark = "\xEF\xBB\xBF";
    return text.starts_with(mark) ? text.substr(0, mark.size()) : std::string_view();
}

std::deque<std::string> RecordLinesOf(std::string_view text) {
    std::deque<std::string> lines;
    std::size_t start = ByteOrderMarkOf(text).size();
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = text.size();
        // CR LF, LF and a lone CR (as some editors save) each end one line.
        std::size_t next = end + 1;
        if (end < text.size() && text[end] == '\r' && next < text.size() && text[next] == '\n')
            ++next;
        const std::string_view line = text.substr(start, end - start);
        if (line.starts_with('[')) {
            std::string& held = lines.emplace_back();
            held.reserve(line.size() + 1);
            held.append(line).push_back('\n');
        }
        start = next;
    }
    return lines;
}

namespace {

// Hands `take` the file text of held lines in runs: the pieces between line ends, and "\r\n" for
// each "\n". Stops as soon as `take` returns false; returns whether it never did.
template <typename Take>
bool ForEachFileTextPiece(const std::deque<std::string>& lines, Take take) {
    for (const std::string& line : lines) {
        std::string_view rest = line;
        for (std::size_t end = rest.find('\n'); end != std::string_view::npos;
             end = rest.find('\n')) {
            if (!take(rest.substr(0, end)) || !take("\r\n"))
                return false;
            rest.remove_prefix(end + 1);
        }
        if (!take(rest))
            return false;
    }
    return true;
}

} // namespace

std::string FileTextOf(const std::deque<std::string>& lines) {
    // Sized first and filled in runs: a 10 MB file is one allocation, not ten million appends.
    std::size_t size = 0;
    for (const std::string& line : lines)
        size += line.size() + static_cast<std::size_t>(std::count(line.begin(), line.end(), '\n'));
    std::string text;
    text.reserve(size);
    ForEachFileTextPiece(lines, [&text](std::string_view piece) {
        text.append(piece);
        return true;
    });
    return text;
}

bool IsFileTextOf(const std::deque<std::string>& lines, std::string_view text) {
    return ForEachFileTextPiece(lines,
                                [&text](std::string_view piece) {
                                    if (!text.starts_with(piece))
                                        return false;
                                    text.remove_prefix(piece.size());
                                    return true;
                                }) &&
           text.empty();
}
