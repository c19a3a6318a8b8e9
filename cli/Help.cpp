// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Help.h"

#include "cli/CommandTable.h"

#include <algorithm>
#include <vector>

namespace {

constexpr std::string_view programName = "action-companion-cli";
// Width of the option names' column, indent and argument included.
constexpr std::size_t optionColumn = 18;

std::string SynopsisOf(const CommandShape& shape) {
    std::string line = std::string(programName) + " " + std::string(shape.name);
    if (!shape.synopsis.empty())
        line += " " + std::string(shape.synopsis);
    return line;
}

// A topic matches a command's full name or its leading words: "preset" takes in "preset save", but
// "pre" does not, since a blank must follow the topic.
bool InTopic(const CommandShape& shape, std::string_view topic) {
    return shape.name == topic ||
           (shape.name.starts_with(topic) && shape.name.size() > topic.size() &&
            shape.name[topic.size()] == ' ');
}

std::string OptionLines(const std::vector<std::string_view>& names) {
    std::string text;
    for (const std::string_view name : names) {
        const OptionShape* option = FindOptionShape(name);
        // A name without an option shape gets no line in the help.
        if (!option)
            continue;
        std::string left = "  " + std::string(option->name);
        if (!option->argument.empty())
            left += " " + std::string(option->argument);
        // Pads to the help column but leaves at least one blank: 12 characters grow to 18, while
        // 20 grow to 21 and push the help text right.
        left.resize(std::max(optionColumn, left.size() + 1), ' ');
        text += left + std::string(option->help) + "\n";
    }
    return text;
}

// The options of the topic's commands, each once, in the order the commands name them.
std::vector<std::string_view> TopicOptions(std::string_view topic) {
    std::vector<std::string_view> names;
    for (const CommandShape& shape : CommandShapes()) {
        if (!InTopic(shape, topic))
            continue;
        // The names are separated by single blanks: "--a --b" yields "--a", leaves "--b", and
        // after that an empty rest ends the loop.
        std::string_view rest = shape.options;
        while (!rest.empty()) {
            const auto blank = rest.find(' ');
            const std::string_view name = rest.substr(0, blank);
            // A linear search instead of a set, because the order of first mention has to be kept.
            if (std::ranges::find(names, name) == names.end())
                names.push_back(name);
            rest = blank == rest.npos ? std::string_view{} : rest.substr(blank + 1);
        }
    }
    // Goes last for every topic. It is added without the search above, so a command whose own
    // options named it would have it listed twice.
    names.push_back("--help");
    return names;
}

} // namespace

std::string UsageText() {
    std::string text = "usage: " + std::string(programName) + " COMMAND [ARGUMENTS]\n";
    for (const CommandShape& shape : CommandShapes()) {
        std::string line = "  " + std::string(shape.name);
        if (!shape.synopsis.empty())
            line += " " + std::string(shape.synopsis);
        constexpr std::size_t summaryColumn = 48;
        // A synopsis that would leave less than two blanks before the summary puts it on the next
        // line: 46 characters are padded to 48, 47 break the line.
        if (line.size() + 1 >= summaryColumn)
            line += "\n" + std::string(summaryColumn, ' ');
        else
            line.resize(summaryColumn, ' ');
        text += line + std::string(shape.summary) + "\n";
    }
    // No command shape stands behind this line and its blanks are typed by hand, so it does not
    // follow a change of summaryColumn.
    text += "  help [COMMAND]                                this help, or a command's own\n";
    text += std::string(CameraHelpLine());
    text += "Give `" + std::string(programName) +
            " COMMAND --help` for a command's options, `keys` for the settings.\n";
    return text;
}

// Gathers usage lines and details separately in one pass, so that a group shows all its usage
// lines first and then the details of each command in the same order.
std::optional<std::string> HelpText(std::string_view topic) {
    if (topic.empty())
        return UsageText();
    std::string usage;
    std::string details;
    bool takesCameras = false;
    for (const CommandShape& shape : CommandShapes()) {
        if (!InTopic(shape, topic))
            continue;
        // The blanks are as wide as "usage: ", which lines up the commands of a group.
        usage += (usage.empty() ? "usage: " : "       ") + SynopsisOf(shape) + "\n";
        details +=
            shape.details.empty() ? std::string(shape.summary) + "\n" : std::string(shape.details);
        // One command that takes cameras is enough for the whole topic to get the camera line.
        takesCameras = takesCameras || shape.maxCameras != 0;
    }
    // Each matching command adds a usage line, so an empty usage means that none matched.
    if (usage.empty())
        return std::nullopt;
    std::string text = usage + details;
    if (takesCameras)
        text += CameraHelpLine();
    return text + "Options:\n" + OptionLines(TopicOptions(topic));
}

// Without a command it points to the general help; the blank belongs to the topic so that none is
// doubled in that case.
std::string TryHelpLine(std::string_view command) {
    const std::string topic = command.empty() ? "" : std::string(command) + " ";
    return "Try '" + std::string(programName) + " " + topic + "--help'.\n";
}
