// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/CardCalls.h"

#include <cstdlib>
#include <sstream>

namespace bench {

// Both arguments are snapshots of running counts. With 3 opens before, and 5 opens and 1 write
// after, the total is 3: a kind missing from the earlier snapshot counts from zero.
long TotalCalls(const CardCalls& before, const CardCalls& after) {
    long total = 0;
    for (const auto& [kind, count] : after) {
        const auto earlier = before.find(kind);
        total += count - (earlier == before.end() ? 0 : earlier->second);
    }
    return total;
}

namespace {

// Needed because atol turns any other text into 0, which would pass for a process number.
bool IsNumber(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

} // namespace

CallsOfProcess SplitCallLog(const std::string& log, long process) {
    CallsOfProcess split;
    std::istringstream lines(log);
    std::string line;
    while (std::getline(lines, line)) {
        // A path may hold blanks: the kind is the first word, the processes the last two.
        const std::size_t kindEnd = line.find(' ');
        const std::size_t parentStart = line.rfind(' ');
        if (kindEnd == std::string::npos || parentStart <= kindEnd)
            continue;
        // Searches left from just before the last blank. In "opens /a b.mp4 412 400" it finds the
        // blank before 412.
        const std::size_t processStart = line.rfind(' ', parentStart - 1);
        // A line of only three words has no path between kind and processes and is skipped.
        if (processStart <= kindEnd)
            continue;
        const std::string callerText =
            line.substr(processStart + 1, parentStart - processStart - 1);
        const std::string parentText = line.substr(parentStart + 1);
        // Not a call: a mark of a moment ("--- idle window ends") or a torn line.
        if (!IsNumber(callerText) || !IsNumber(parentText))
            continue;
        const long caller = std::atol(callerText.c_str());
        const long parent = std::atol(parentText.c_str());
        // Only direct children count as own; a grandchild's calls go to the others.
        CardCalls& calls = caller == process || parent == process ? split.own : split.others;
        ++calls[line.substr(0, kindEnd)];
    }
    return split;
}

// Kinds without new calls are left out, and with none at all the result is a bare "0".
std::string CallsBetween(const CardCalls& before, const CardCalls& after) {
    std::string parts;
    for (const auto& [kind, count] : after) {
        const auto earlier = before.find(kind);
        const long made = count - (earlier == before.end() ? 0 : earlier->second);
        if (made > 0)
            parts += (parts.empty() ? "" : ", ") + std::to_string(made) + " " + kind;
    }
    return std::to_string(TotalCalls(before, after)) + (parts.empty() ? "" : " (" + parts + ")");
}

} // namespace bench
