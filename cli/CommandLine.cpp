// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CommandLine.h"

#include "cli/ClockText.h"
#include "cli/CommandSuggestion.h"
#include "cli/CommandTable.h"
#include "cli/PresetFile.h"

#include <optional>

namespace {

// A `set` argument is KEY=VALUE when it holds "=" and no "/" before it; a camera folder with "="
// in its name is given as "./name".
bool IsAssignment(std::string_view arg) {
    // Only a "/" before the first "=" makes it a folder: "a/b=c" is none of ours, "key=/x" is an
    // assignment.
    const auto equals = arg.find('=');
    return equals != std::string_view::npos && arg.substr(0, equals).find('/') == arg.npos;
}

// Appends in the order given and does not look for repeats, so a key given twice leaves two
// entries in the request.
std::optional<UsageError> ReadAssignment(std::string_view key, std::string_view value,
                                         Request& request) {
    auto assignment = CheckAssignment(key, value);
    if (const auto* error = std::get_if<std::string>(&assignment))
        return UsageError{*error, {}};
    request.assignments.push_back(std::get<Assignment>(assignment));
    return std::nullopt;
}

// "-x" as well as "--x": a word that looks like an option is never taken for a camera folder
// (a folder of such a name goes after "--"); "-" alone is no option.
bool IsOption(std::string_view arg) {
    return arg.size() > 1 && arg.starts_with('-');
}

// Removes and returns the first argument that is not an option or an option's value.
std::optional<std::string> TakeOperand(std::vector<std::string>& rest) {
    for (auto arg = rest.begin(); arg != rest.end(); ++arg) {
        if (*arg == "--") {
            if (arg + 1 == rest.end())
                return std::nullopt;
            // Copied before the erase, which invalidates the iterator. The "--" itself stays in
            // `rest`, so what follows keeps its protection: from "-- -a -b" this returns "-a" and
            // leaves "-- -b" for ReadOptions.
            std::string operand = *(arg + 1);
            rest.erase(arg + 1);
            return operand;
        }
        if (IsOption(*arg)) {
            // An option whose value is the next argument takes that argument along; otherwise the
            // value would be returned as the operand.
            const OptionShape* option = FindOptionShape(*arg);
            if (option && !option->argument.empty() && arg + 1 != rest.end())
                ++arg;
            continue;
        }
        std::string operand = *arg;
        rest.erase(arg);
        return operand;
    }
    return std::nullopt;
}

// Removes the KEY=VALUE arguments that come before the first camera folder.
std::optional<UsageError> TakeAssignments(std::vector<std::string>& rest, Request& request) {
    std::vector<std::string> others;
    bool camerasBegun = false;
    for (const std::string& arg : rest) {
        if (!camerasBegun && IsAssignment(arg)) {
            const auto equals = arg.find('=');
            if (auto error = ReadAssignment(arg.substr(0, equals), arg.substr(equals + 1), request))
                return error;
            continue;
        }
        // The first word that is neither assignment nor option starts the cameras, and from there
        // on "=" no longer matters: "k=1 cam x=2" gives one assignment and leaves "cam x=2" as
        // folders.
        camerasBegun = camerasBegun || !IsOption(arg);
        others.push_back(arg);
    }
    rest = std::move(others);
    if (request.assignments.empty())
        return UsageError{"set needs at least one KEY=VALUE", {}};
    return std::nullopt;
}

std::optional<UsageError> TakePresetName(std::vector<std::string>& rest, Request& request) {
    const auto name = TakeOperand(rest);
    if (!name)
        return UsageError{"a preset NAME is needed", {}};
    // Checked before it is stored, so a name that PresetNameProblem objects to never reaches the
    // request.
    if (auto why = PresetNameProblem(*name))
        return UsageError{*why, {}};
    request.preset = *name;
    return std::nullopt;
}

// The command's own first arguments: assignments, a key, a clock, a language or preset name.
std::optional<UsageError> ReadOperands(std::vector<std::string>& rest, Request& request) {
    switch (request.command) {
    case Command::Set:
        return TakeAssignments(rest, request);
    case Command::Language: {
        const auto name = TakeOperand(rest);
        if (!name)
            return UsageError{"language needs a NAME; allowed: " +
                                  AllowedValues(*FindSettingKey(LanguageKey)),
                              {}};
        // The language becomes an ordinary assignment, which is why RunCli can give this command
        // to RunSet.
        return ReadAssignment(LanguageKey, *name, request);
    }
    case Command::Get: {
        const auto key = TakeOperand(rest);
        if (!key)
            return UsageError{"get needs a KEY; the keys are " + AllowedKeys() + ", clock", {}};
        // The clock is not looked up in the setting table, so it is let through by its own name.
        if (*key != ClockKey && !FindSettingKey(*key))
            return UsageError{
                "unknown setting \"" + *key + "\"; the keys are " + AllowedKeys() + ", clock", {}};
        request.key = *key;
        return std::nullopt;
    }
    case Command::ClockSet: {
        const auto text = TakeOperand(rest);
        if (!text)
            return UsageError{"clock set needs \"YYYY-MM-DD HH:MM:SS\"", {}};
        const auto clock = ParseClockText(*text);
        if (!clock)
            return UsageError{"\"" + *text + "\" is not a time of the form YYYY-MM-DD HH:MM:SS",
                              {}};
        // The text has the right form by now; this refuses a time that is well written but can't
        // be held.
        if (const auto why = UnholdableClock(*clock))
            return UsageError{ClockRefusal(*clock, *why), {}};
        request.clock = *clock;
        return std::nullopt;
    }
    case Command::PresetSave:
    case Command::PresetApply:
    case Command::PresetShow:
    case Command::PresetDelete:
        return TakePresetName(rest, request);
    default:
        return std::nullopt;
    }
}

// A name without a branch here is passed over silently. ReadOptions has already refused options
// the command does not take, so an option added to the table needs a branch here as well.
std::optional<UsageError> SetOption(std::string_view name, const std::string& value,
                                    Request& request) {
    if (name == "--json")
        request.json = true;
    else if (name == "--yes")
        request.yes = true;
    else if (name == "--all")
        request.all = true;
    else if (name == "--from")
        request.from = value;
    else if (name == "--sync-clock")
        request.syncClock = true;
    else if (name == "--now")
        request.now = true;
    else if (name == "--exec")
        request.exec = value;
    else if (name == "--dry-run")
        request.dryRun = true;
    else if (name == "--verbose")
        request.verbose = true;
    else if (name == "--server")
        request.server = value;
    else if (name == "--public-key")
        request.publicKey = value;
    else if (name == "--to")
        request.to = value;
    else if (name == "--delete-after")
        request.deleteAfter = true;
    else if (name == "--import")
        request.import = true;
    else if (name == "--apply") {
        // --apply fills the same field as a preset NAME operand and so goes through the same name
        // check.
        if (auto why = PresetNameProblem(value))
            return UsageError{*why, {}};
        request.preset = value;
    }
    return std::nullopt;
}

// Only looks and changes nothing. It must step over option values just as ReadOptions does, or a
// value starting with "-" would be reported as an unknown option.
std::optional<UsageError> CheckOptionNames(const CommandShape& shape,
                                           const std::vector<std::string>& rest) {
    for (auto arg = rest.begin(); arg != rest.end() && *arg != "--"; ++arg) {
        if (!IsOption(*arg))
            continue;
        const std::string option = arg->substr(0, arg->find('='));
        const OptionShape* known = FindOptionShape(option);
        if (!known || !TakesOption(shape, option))
            return UsageError{std::string(shape.name) + " does not take " + option, {}};
        // Only "--name value" uses up the next argument; "--name=value" carries its own. A value
        // missing at the end is left for ReadOptions to report.
        if (!known->argument.empty() && option == *arg && arg + 1 != rest.end())
            ++arg;
    }
    return std::nullopt;
}

// Runs after ReadOperands has taken the command's own words out of `rest`, so each word left that
// is neither an option nor an option's value counts as a camera folder.
std::optional<UsageError> ReadOptions(const CommandShape& shape, std::vector<std::string>& rest,
                                      Request& request) {
    const std::string name(shape.name);
    bool optionsEnded = false;
    for (auto arg = rest.begin(); arg != rest.end(); ++arg) {
        if (!optionsEnded && *arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && IsOption(*arg)) {
            const auto equals = arg->find('=');
            const std::string option = arg->substr(0, equals);
            const OptionShape* known = FindOptionShape(option);
            if (!known || !TakesOption(shape, option))
                return UsageError{name + " does not take " + option, {}};
            std::string value;
            if (!known->argument.empty()) {
                // Both "--to=x" and "--to x" are read. The second form takes the next argument
                // whatever it looks like, even one starting with "-"; "--to=" gives an empty
                // value.
                if (equals != std::string::npos)
                    value = arg->substr(equals + 1);
                else if (arg + 1 != rest.end())
                    value = *++arg;
                else
                    return UsageError{option + " needs " + std::string(known->argument), {}};
            } else if (equals != std::string::npos) {
                return UsageError{option + " takes no value", {}};
            }
            if (auto error = SetOption(option, value, request))
                return error;
        } else if (shape.maxCameras != 0) {
            request.cameras.push_back(*arg);
        } else {
            return UsageError{name + " takes no camera folder: " + *arg, {}};
        }
    }
    // These checks wait for the end of the loop because options and folders may come in any order.
    if (request.all && !request.cameras.empty())
        return UsageError{"name camera folders or give --all, not both", {}};
    // A maxCameras of 0 was refused in the loop and 1 is enforced here; any other value sets no
    // limit in this function.
    if (shape.maxCameras == 1 && request.cameras.size() > 1)
        return UsageError{name + " works on one camera at a time", {}};
    if (request.command == Command::Copy) {
        // An empty value, as in "--from=", counts as missing too.
        if (request.from.empty())
            return UsageError{"copy needs --from CAMERA, the camera to copy", {}};
        if (request.cameras.empty() && !request.all)
            return UsageError{"copy needs the cameras to copy onto, or --all", {}};
    }
    return std::nullopt;
}

// "\"sync\" or \"set\"": the second words of a group's commands.
std::string GroupVerbs(std::string_view group) {
    std::vector<std::string_view> verbs;
    // The space is required right after the group's name, so a command that merely begins with the
    // same letters is left out.
    for (const CommandShape& shape : CommandShapes())
        if (shape.name.starts_with(group) && shape.name.size() > group.size() &&
            shape.name[group.size()] == ' ')
            verbs.push_back(shape.name.substr(group.size() + 1));
    std::string text;
    // Three verbs a, b and c become "a", "b" or "c": no separator before the first, " or " before
    // the last and a comma before those between.
    for (std::size_t i = 0; i < verbs.size(); ++i)
        text += (i == 0                  ? ""
                 : i + 1 == verbs.size() ? " or "
                                         : ", ") +
                std::string("\"") + std::string(verbs[i]) + "\"";
    return text;
}

bool AsksForHelp(const std::vector<std::string>& rest) {
    for (const std::string& arg : rest) {
        // After "--" the words are operands, so a folder named "--help" does not ask for help.
        if (arg == "--")
            return false;
        if (arg == "--help" || arg == "-h")
            return true;
    }
    return false;
}

Request HelpRequest(std::string topic) {
    Request request;
    request.command = Command::Help;
    request.helpTopic = std::move(topic);
    return request;
}

// Both parameters are copies because they are edited: a group's second word moves from `rest` into
// `name`, so "clock" with "set" first in `rest` becomes "clock set" and the code below sees one
// full command name.
std::variant<Request, UsageError> ParseCommand(std::string name, std::vector<std::string> rest) {
    if (IsCommandGroup(name)) {
        if (!rest.empty() && FindCommandShape(name + " " + rest[0])) {
            name += " " + rest[0];
            rest.erase(rest.begin());
        } else if (AsksForHelp(rest)) {
            return HelpRequest(name);
        } else {
            return UsageError{name + " needs " + GroupVerbs(name), name};
        }
    }
    const CommandShape* shape = FindCommandShape(name);
    if (!shape) {
        const auto meant = SuggestCommand(name);
        return UsageError{"unknown command \"" + name + "\"" +
                              (meant ? "; did you mean \"" + *meant + "\"?" : ""),
                          {}};
    }
    // Comes before any check of the arguments, so "set --help" shows the help instead of
    // complaining that no KEY=VALUE was given.
    if (AsksForHelp(rest))
        return HelpRequest(name);

    Request request;
    request.command = shape->command;
    // An option the command does not know is named first, before its operands are read.
    std::optional<UsageError> error = CheckOptionNames(*shape, rest);
    // Each step runs only while there is no error, so the first fault is the one reported.
    // Operands must go before options, as ReadOptions would take a leftover key or preset name for
    // a camera folder.
    if (!error)
        error = ReadOperands(rest, request);
    if (!error)
        error = ReadOptions(*shape, rest, request);
    if (error) {
        // The helpers leave the command empty; it is filled in once here, and RunCli passes it to
        // TryHelpLine.
        error->command = name;
        return *error;
    }
    return request;
}

} // namespace

std::variant<Request, UsageError> ParseCommandLine(const std::vector<std::string>& args) {
    // Everything below reads args[0], so an empty command line must end here.
    if (args.empty())
        return UsageError{"no command given", {}};
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h"))
        return HelpRequest({});
    if (args.size() == 1 && args[0] == "--version") {
        Request request;
        request.command = Command::Version;
        return request;
    }
    if (args[0] == "help") {
        // The words are joined by single spaces, the way two-word commands are named: "help clock
        // set" asks for "clock set". Without words the topic stays empty and skips the name check.
        std::string topic;
        for (std::size_t i = 1; i < args.size(); ++i)
            topic += (topic.empty() ? "" : " ") + args[i];
        if (!topic.empty() && !FindCommandShape(topic) && !IsCommandGroup(topic))
            return UsageError{"no command is named \"" + topic + "\"", {}};
        return HelpRequest(topic);
    }
    return ParseCommand(args[0], std::vector<std::string>(args.begin() + 1, args.end()));
}
