// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace bench {

// The samples of the program and of its floor for one measure.
struct Pair {
    std::vector<double> program;
    std::vector<double> floor;
};

enum class Goal {
    None,          // shown for information
    AtMost,        // program / floor must not exceed the limit
    AtLeast,       // program / floor must reach the limit
    AbsoluteAtMost // the program's own median must not exceed the limit
};

double Median(std::vector<double> values);

// The benchmark's result: one row per measure, printed as a Markdown table.
class Table {
public:
    explicit Table(int runs) : runs(runs) {}

    // A limit of 0 means the row has no goal, except for AbsoluteAtMost, where it asks for none.
    // `calls` tells what the program asked of the card in the row's last run.
    void Add(const std::string& measure, const Pair& pair, Goal goal, double limit,
             const std::string& floorName, const std::string& calls = {});
    void Print() const;
    bool AllGoalsMet() const;

private:
    struct Row {
        std::string measure;
        double program;
        double floor;
        std::string floorName;
        double ratio;
        std::string goal;
        bool met;
        std::string calls;
    };
    int runs;
    std::vector<Row> rows;
};

} // namespace bench
