// SPDX-License-Identifier: GPL-3.0-or-later
#include "firmware/VersionOrder.h"

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int Sign(int value) {
    return (value > 0) - (value < 0);
}

// Takes the next run of digits, or of other bytes, from the front of `text`.
std::string_view TakeRun(std::string_view& text) {
    const bool digits = IsDigit(text.front());
    size_t end = 1;
    while (end < text.size() && IsDigit(text[end]) == digits)
        ++end;
    const std::string_view run = text.substr(0, end);
    text.remove_prefix(end);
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
    const size_t common = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < common; ++i) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

} // namespace

int CompareVersions(std::string_view a, std::string_view b) {
    std::string_view restA = a;
    std::string_view restB = b;
    while (!restA.empty() && !restB.empty()) {
        const std::string_view runA = TakeRun(restA);
        const std::string_view runB = TakeRun(restB);
        // A number against text: their first bytes decide, so text below "0" sorts before every
        // number and text above "9" after it, which keeps the order transitive.
        const int order = IsDigit(runA.front()) && IsDigit(runB.front())
                              ? CompareNumbers(runA, runB)
                              : CompareBytes(runA, runB);
        if (order != 0)
            return order;
    }
    if (restA.empty() != restB.empty())
        return restA.empty() ? -1 : 1;
    return CompareBytes(a, b);
}
