#include "config/ConfigFileText.h"

std::deque<std::string> RecordLinesOf(std::string_view text) {
    std::deque<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        const std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        // Text-mode reading turns CR LF into LF; a lone CR stays part of the line.
        if (next != end && line.ends_with('\r'))
            line.remove_suffix(1);
        if (line.starts_with('['))
            lines.emplace_back(std::string(line) + "\n");
        start = next;
    }
    return lines;
}

std::string FileTextOf(const std::deque<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        for (const char c : line) {
            if (c == '\n')
                text += '\r';
            text += c;
        }
    }
    return text;
}
