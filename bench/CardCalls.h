// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <string>

namespace bench {

// The calls the card model answered so far, by kind ("lookups", "opens", "reads", "listings",
// "writes", "flushes").
using CardCalls = std::map<std::string, long>;

// "12 (5 lookups, 3 opens, 3 reads, 1 flushes)": the calls from `before` to `after`.
std::string CallsBetween(const CardCalls& before, const CardCalls& after);
long TotalCalls(const CardCalls& before, const CardCalls& after);

// The calls of a model's log (SlowCardMount::CallLog) made by `process` or a child of it, and
// those every other process made, by kind.
struct CallsOfProcess {
    CardCalls own;
    CardCalls others;
};
CallsOfProcess SplitCallLog(const std::string& log, long process);

} // namespace bench
