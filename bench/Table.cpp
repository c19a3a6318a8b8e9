// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/Table.h"

#include <algorithm>
#include <cstdio>

namespace bench {

// Turns each measure's samples into a row of medians, ratio and verdict, and prints the rows as a
// table. Median takes a copy because it sorts; an even count averages the middle two, so 1, 2, 4
// and 9 give 3, and no samples give 0. Add settles the verdict once, and Print and AllGoalsMet
// only read it.
double Median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void Table::Add(const std::string& measure, const Pair& pair, Goal goal, double limit,
                const std::string& floorName, const std::string& calls) {
    // Met until a goal says otherwise, so a row without one can't fail AllGoalsMet.
    Row row{measure, Median(pair.program),       Median(pair.floor), floorName, 0, "-",
            true,    calls.empty() ? "-" : calls};
    // Avoids dividing by zero when there are no floor samples; Print then shows a dash.
    row.ratio = row.floor > 0 ? row.program / row.floor : 0;
    char text[32];
    if (limit > 0 || goal == Goal::AbsoluteAtMost) {
        switch (goal) {
        case Goal::AtMost:
            std::snprintf(text, sizeof text, "<= %.2fx", limit);
            row.met = row.ratio <= limit;
            break;
        case Goal::AtLeast:
            std::snprintf(text, sizeof text, ">= %.2fx", limit);
            row.met = row.ratio >= limit;
            break;
        case Goal::AbsoluteAtMost:
            std::snprintf(text, sizeof text, "<= %g", limit);
            row.met = row.program <= limit;
            break;
        case Goal::None:
            break;
        }
        if (goal != Goal::None)
            row.goal = text;
    }
    rows.push_back(row);
}

void Table::Print() const {
    std::printf("Medians of %d paired runs.\n\n", runs);
    std::printf("| Measure | Program | Floor | Floor is | Ratio | Goal | Met | Card calls |\n");
    std::printf("|---|---:|---:|---|---:|---|---|---|\n");
    for (const Row& row : rows) {
        char ratio[32] = "-";
        if (row.floor > 0)
            std::snprintf(ratio, sizeof ratio, "%.2fx", row.ratio);
        // A row without a goal leaves the Met column blank, though its `met` is true.
        std::printf("| %s | %.2f | %.2f | %s | %s | %s | %s | %s |\n", row.measure.c_str(),
                    row.program, row.floor, row.floorName.c_str(), ratio, row.goal.c_str(),
                    row.goal == "-" ? "" : (row.met ? "yes" : "no"), row.calls.c_str());
    }
    std::fflush(stdout);
}

bool Table::AllGoalsMet() const {
    return std::all_of(rows.begin(), rows.end(), [](const Row& row) { return row.met; });
}

} // namespace bench
