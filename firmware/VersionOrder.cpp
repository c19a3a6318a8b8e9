// SPDX-License-Identifier: GPL-3.0-or-later
#include "firmware/VersionOrder.h"

#include <algorithm>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

int Sign(int value) {
    return (value > 0) - (value < 0);
}

// The place of one byte in the order: letters without case, and room between every two bytes
// for the end of a text, which sorts just above "-", so "V2.00-rc1" ends before "V2.00" does
// and "V2.00a" after it.
int Key(char c) {
    const auto byte = static_cast<unsigned char>(c);
    const int folded = byte >= 'A' && byte <= 'Z' ? byte - 'A' + 'a' : byte;
    return folded * 2;
}
constexpr int endKey = '-' * 2 + 1;

// Takes the run of digits at the front of `text`.
std::string_view TakeDigits(std::string_view& text) {
    const auto end = std::find_if_not(text.begin(), text.end(), IsDigit) - text.begin();
    const std::string_view run = text.substr(0, static_cast<std::size_t>(end));
    text.remove_prefix(run.size());
    return run;
}

// Two digit runs by the numbers they write, however long: leading zeros do not count, then the
// longer number is the greater, then the first differing digit decides.
int CompareNumbers(std::string_view a, std::string_view b) {
    while (a.size() > 1 && a.front() == '0')
        a.remove_prefix(1);
    while (b.size() > 1 && b.front() == '0')
        b.remove_prefix(1);
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return Sign(a.compare(b));
}

// Bytes compare unsigned, as the texts are 8-bit.
int CompareBytes(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

std::string_view LeadingLetters(std::string_view text) {
    const auto end = std::find_if_not(text.begin(), text.end(), IsLetter) - text.begin();
    return text.substr(0, static_cast<std::size_t>(end));
}

} // namespace

int CompareVersions(std::string_view a, std::string_view b) {
    std::string_view restA = a;
    std::string_view restB = b;
    for (;;) {
        if (!restA.empty() && !restB.empty() && IsDigit(restA.front()) && IsDigit(restB.front())) {
            const int order = CompareNumbers(TakeDigits(restA), TakeDigits(restB));
            if (order != 0)
                return order;
            continue;
        }
        // A number against text or an end: its first digit decides, so text below "0" sorts
        // before every number and text above "9" after it, which keeps the order transitive.
        const int keyA = restA.empty() ? endKey : Key(restA.front());
        const int keyB = restB.empty() ? endKey : Key(restB.front());
        if (keyA != keyB)
            return keyA < keyB ? -1 : 1;
        if (restA.empty())
            break;
        restA.remove_prefix(1);
        restB.remove_prefix(1);
    }
    return CompareBytes(a, b);
}

bool IsSameVersionLine(std::string_view offered, std::string_view installed) {
    if (std::none_of(offered.begin(), offered.end(), IsDigit))
        return false;
    const std::string_view line = LeadingLetters(installed);
    const std::string_view offeredLine = LeadingLetters(offered);
    return line.empty() || (line.size() == offeredLine.size() &&
                            std::equal(line.begin(), line.end(), offeredLine.begin(),
                                       [](char x, char y) { return Key(x) == Key(y); }));
}
