// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/CardCalls.h"

#include <cstdlib>
#include <sstream>

namespace bench {

long TotalCalls(const CardCalls& before, const CardCalls& after) {
    long total = 0;
    for (const auto& [kind, count] : after) {
        const auto earlier = before.find(kind);
        total += count - (earlier == before.end() ? 0 : earlier->second);
    }
    return total;
}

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
        const std::size_t processStart = line.rfind(' ', parentStart - 1);
        if (processStart <= kindEnd)
            continue;
        const long caller = std::atol(line.c_str() + processStart + 1);
        const long parent = std::atol(line.c_str() + parentStart + 1);
        CardCalls& calls = caller == process || parent == process ? split.own : split.others;
        ++calls[line.substr(0, kindEnd)];
    }
    return split;
}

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
