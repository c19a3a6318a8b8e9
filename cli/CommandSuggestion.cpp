// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CommandSuggestion.h"

#include "cli/CommandTable.h"

#include <algorithm>
#include <set>
#include <vector>

namespace {

constexpr std::size_t farthestSuggestion = 2;

// Edits from `a` to `b`, a swap of two neighbours counting as one (optimal string alignment).
std::size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i)
        d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j)
        d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i)
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[a.size()][b.size()];
}

} // namespace

std::optional<std::string> SuggestCommand(std::string_view word) {
    std::set<std::string> firstWords{"help"};
    for (const CommandShape& shape : CommandShapes())
        firstWords.emplace(shape.name.substr(0, shape.name.find(' ')));
    std::optional<std::string> best;
    std::size_t bestDistance = farthestSuggestion + 1;
    bool tied = false;
    for (const std::string& candidate : firstWords) {
        const std::size_t distance = EditDistance(word, candidate);
        if (distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
            tied = false;
        } else if (distance == bestDistance) {
            tied = true;
        }
    }
    // A word as long as its distance could be any command: "ab" is not "ls" mistyped.
    if (tied || bestDistance >= word.size())
        return std::nullopt;
    return best;
}
