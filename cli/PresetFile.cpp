// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/PresetFile.h"

#include <algorithm>

namespace {

constexpr std::size_t longestFileName = 255;

// Also strips "\r", so that presets with Windows line ends can be read. Text of nothing but blanks
// becomes empty.
std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == text.npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

} // namespace

// Goes through the text line by line and stops at the first problem, so the result is either all
// assignments in file order or one problem with its line number.
std::variant<std::vector<Assignment>, PresetProblem> ParsePreset(std::string_view text) {
    std::vector<Assignment> settings;
    // Runs parallel to `settings`: the entry at an index is the line that gave the setting at the
    // same index.
    std::vector<int> lineOf;
    int number = 0;
    while (!text.empty()) {
        // Counted before blank and comment lines are skipped, so that the number agrees with what
        // an editor shows.
        ++number;
        const auto end = text.find('\n');
        const std::string_view line = Trimmed(text.substr(0, end));
        // A last line without a line break leaves an empty rest, which ends the loop; a line break
        // at the very end adds no further line.
        text = end == text.npos ? std::string_view{} : text.substr(end + 1);
        if (line.empty() || line.front() == '#')
            continue;
        // Split at the first "=", so any later one belongs to the value.
        const auto equals = line.find('=');
        if (equals == line.npos)
            return PresetProblem{number, "\"" + std::string(line) + "\" is not KEY=VALUE"};
        // Both sides are trimmed again, which makes "KEY = VALUE" the same as "KEY=VALUE".
        auto checked =
            CheckAssignment(Trimmed(line.substr(0, equals)), Trimmed(line.substr(equals + 1)));
        if (auto* why = std::get_if<std::string>(&checked))
            return PresetProblem{number, std::move(*why)};
        const Assignment setting = std::get<Assignment>(checked);
        // Compares the pointers to the keys, not the key texts, so a key must always be
        // represented by the same SettingKey object.
        const auto earlier = std::ranges::find(settings, setting.setting, &Assignment::setting);
        if (earlier != settings.end())
            return PresetProblem{number, std::string(setting.setting->key) +
                                             " is given twice, first on line " +
                                             std::to_string(lineOf[earlier - settings.begin()])};
        settings.push_back(setting);
        lineOf.push_back(number);
    }
    // An empty file or one of comments only is refused, or applying it would seem to work and
    // change nothing.
    if (settings.empty())
        return PresetProblem{0, "it holds no KEY=VALUE line"};
    return settings;
}

// Writes the form ParsePreset reads: comments first, then one line per setting in the order given.
// Without comments the text is settings only.
std::string PresetText(const std::vector<Assignment>& settings,
                       const std::vector<std::string>& comments) {
    std::string text;
    for (std::string comment : comments) {
        // A folder name may hold a line break; the comment stays one line.
        std::ranges::replace(comment, '\n', ' ');
        // ParsePreset trims "\r" only at the ends of a line, so one inside the comment would stay
        // in the file.
        std::ranges::replace(comment, '\r', ' ');
        text += "# " + comment + "\n";
    }
    for (const Assignment& setting : settings)
        text += std::string(setting.setting->key) + "=" +
                ValueName(*setting.setting, setting.number) + "\n";
    return text;
}

// Returns why the name can't be used, or nothing when it can. Since the name becomes a file name
// in the preset folder, the rules are those of a single plain file.
std::optional<std::string> PresetNameProblem(std::string_view name) {
    if (name.empty())
        return "a preset name can't be empty";
    if (name.find('/') != name.npos)
        return "\"" + std::string(name) + "\" is no preset name: a plain file name has no \"/\"";
    // Covers "." and ".." as well as hidden files, among them the temporary ones made while
    // saving.
    if (name.front() == '.')
        return "\"" + std::string(name) + "\" is no preset name: it can't start with \".\"";
    // Counts bytes and not characters: a letter such as "é" takes two in UTF-8.
    if (name.size() > longestFileName)
        return "a preset name is at most " + std::to_string(longestFileName) + " bytes long";
    // System calls end a path at the first NUL, so the file would get a shorter name than the one
    // given.
    if (name.find('\0') != name.npos)
        return "a preset name can't hold a NUL byte";
    return std::nullopt;
}
