// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a preset file: the parser never fails on them; what it accepts, written back as a
// preset and read again, gives the same settings; a refusal names a line the file has.

#include "cli/PresetFile.h"
#include "fuzz/FuzzSupport.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

using fuzzsupport::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = ParsePreset(text);
    if (const auto* problem = std::get_if<PresetProblem>(&parsed)) {
        const auto lines = std::count(text.begin(), text.end(), '\n') + 1;
        Require(problem->line >= 0 && problem->line <= lines);
        Require(!problem->message.empty());
        return 0;
    }
    const auto& settings = std::get<std::vector<Assignment>>(parsed);
    Require(!settings.empty());
    const std::string written = PresetText(settings, {std::string(text.substr(0, 40))});
    const auto again = ParsePreset(written);
    Require(std::holds_alternative<std::vector<Assignment>>(again));
    Require(std::get<std::vector<Assignment>>(again) == settings);
    return 0;
}
