/*
 * Turns the arguments into a checked Request, or into the first UsageError met. ParseCommandLine
 * settles the command name, then passes one list of remaining arguments through
 * TakeFirmwareOptions (firmware commands alone), ReadOperands and ReadOptions. The first two take
 * out what they understand, and ReadOptions reads whatever is left as options or camera folders.
 * That makes the order matter: an assignment, clock or language name still in the list would be
 * taken for a folder, and `--server` would be refused as an unknown option.
 */
#include "cli/CommandLine.h"

#include "cli/ClockText.h"

#include <optional>

namespace {

// The options each command takes besides its camera folders.
struct CommandShape {
    // Two-word names are held with a single blank, the form in which ParseCommandLine joins the
    // two arguments.
    std::string_view name;
    Command command;
    bool takesJson;
    bool takesYes;
    bool takesAll;
    bool takesCameras;
};

// Help and Version have no row because ParseCommandLine answers them before the lookup. `--server`
// and `--public-key` have no column because TakeFirmwareOptions removes them before ReadOptions
// consults the row.
constexpr CommandShape commandShapes[] = {
    {"list", Command::List, true, false, false, false},
    {"show", Command::Show, true, false, true, true},
    {"set", Command::Set, false, false, true, true},
    {"clock sync", Command::ClockSync, false, false, true, true},
    {"clock set", Command::ClockSet, false, false, true, true},
    {"reset", Command::Reset, false, true, true, true},
    {"format", Command::Format, false, true, false, true},
    {"language", Command::Language, false, false, true, true},
    {"firmware check", Command::FirmwareCheck, false, false, true, true},
    {"firmware update", Command::FirmwareUpdate, false, true, true, true},
};

// A `set` argument is KEY=VALUE when it holds "=" and no "/" before it; a camera folder with "="
// in its name is given as "./name".
bool IsAssignment(std::string_view arg) {
    // "K=a/b" is an assignment, since its slash comes after the "="; "./K=a" is not. "=a" is one
    // too, with an empty key that is left to the key lookup.
    const auto equals = arg.find('=');
    return equals != std::string_view::npos && arg.substr(0, equals).find('/') == arg.npos;
}

// Shared by `set` and `language`, so both get the same checks. A key given twice is stored twice,
// in the order of the arguments.
std::optional<UsageError> ReadAssignment(std::string_view key, std::string_view value,
                                         Request& request) {
    const SettingKey* setting = FindSettingKey(key);
    if (!setting)
        return UsageError{"unknown setting \"" + std::string(key) + "\"; the settings are " +
                          AllowedKeys()};
    const auto number = ValueNumber(*setting, value);
    if (!number)
        return UsageError{"\"" + std::string(value) + "\" is not a value of " + std::string(key) +
                          "; allowed: " + AllowedValues(*setting)};
    request.assignments.push_back({setting, *number});
    return std::nullopt;
}

// A bare "--" counts as an option here, while a single dash does not: "-h" after a command is read
// as an operand or a folder.
bool IsOption(std::string_view arg) {
    return arg.starts_with("--");
}

// Removes and returns the first argument that is not an option.
std::optional<std::string> TakeOperand(std::vector<std::string>& rest) {
    // Options are stepped over, so the operand may follow them: from "--all X cam" this takes "X"
    // and leaves "--all cam".
    for (auto arg = rest.begin(); arg != rest.end(); ++arg)
        if (!IsOption(*arg)) {
            // Copied before the erase, which invalidates the iterator and moves the later
            // arguments down.
            std::string operand = *arg;
            rest.erase(arg);
            return operand;
        }
    return std::nullopt;
}

// Removes the KEY=VALUE arguments that come before the first camera folder.
std::optional<UsageError> TakeAssignments(std::vector<std::string>& rest, Request& request) {
    std::vector<std::string> others;
    // Set by the first argument that is neither an assignment nor an option. In "K=1 cam L=2",
    // "L=2" comes after a folder and so is kept as a folder itself.
    bool camerasBegun = false;
    for (const std::string& arg : rest) {
        if (!camerasBegun && IsAssignment(arg)) {
            // The split is at the first "=", so a value may hold further ones.
            const auto equals = arg.find('=');
            if (auto error = ReadAssignment(arg.substr(0, equals), arg.substr(equals + 1), request))
                return error;
            continue;
        }
        // An option does not end the assignments: "--all K=1" still reads K=1.
        camerasBegun = camerasBegun || !IsOption(arg);
        others.push_back(arg);
    }
    // Replaced after the loop, because the loop is still reading from the old list.
    rest = std::move(others);
    if (request.assignments.empty())
        return UsageError{"set needs at least one KEY=VALUE"};
    return std::nullopt;
}

// The command's own first arguments: assignments, a clock or a language name.
std::optional<UsageError> ReadOperands(std::vector<std::string>& rest, Request& request) {
    switch (request.command) {
    case Command::Set:
        return TakeAssignments(rest, request);
    case Command::Language: {
        const auto name = TakeOperand(rest);
        if (!name)
            return UsageError{"language needs a NAME; allowed: " +
                              AllowedValues(*FindSettingKey(LanguageKey))};
        // The name becomes an ordinary assignment to LanguageKey, as if given to `set`.
        return ReadAssignment(LanguageKey, *name, request);
    }
    case Command::ClockSet: {
        const auto text = TakeOperand(rest);
        if (!text)
            return UsageError{"clock set needs \"YYYY-MM-DD HH:MM:SS\""};
        const auto clock = ParseClockText(*text);
        if (!clock)
            return UsageError{"\"" + *text + "\" is not a time of the form YYYY-MM-DD HH:MM:SS"};
        // The form is checked first, since UnholdableClock works on parsed fields; the clock is
        // stored once both checks have passed.
        if (const auto why = UnholdableClock(*clock))
            return UsageError{"can't set the camera clock to " + *text + ": " + *why};
        request.clock = *clock;
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

// Removes the firmware commands' options with a value: "--server URL" or "--server=URL".
std::optional<UsageError> TakeFirmwareOptions(std::vector<std::string>& rest, Request& request) {
    std::vector<std::string> others;
    for (auto arg = rest.begin(); arg != rest.end(); ++arg) {
        // The marker is copied along with what follows it, because ReadOptions needs to see it
        // too.
        if (*arg == "--") {
            others.insert(others.end(), arg, rest.end());
            break;
        }
        // Without "=", find gives npos and the whole argument is the name. "--server=URL" gives
        // the 8 characters "--server", and the value starts at index 9; "--server=" sets an empty
        // value, which differs from no value.
        const std::string name = arg->substr(0, arg->find('='));
        // Points at the request field to fill, or is null for an argument to pass on. When an
        // option is repeated, the later value replaces the earlier.
        std::optional<std::string>* value = name == "--server"       ? &request.server
                                            : name == "--public-key" ? &request.publicKey
                                                                     : nullptr;
        if (!value)
            others.push_back(*arg);
        else if (arg->size() > name.size())
            *value = arg->substr(name.size() + 1);
        else if (arg + 1 != rest.end())
            *value = *++arg;
        else
            return UsageError{name + " needs a value"};
    }
    rest = std::move(others);
    return std::nullopt;
}

std::optional<UsageError> ReadOptions(const CommandShape& shape, std::vector<std::string>& rest,
                                      Request& request) {
    bool optionsEnded = false;
    for (const std::string& arg : rest) {
        // The first "--" is dropped and ends the options, so a folder named "--all" can be given
        // after it.
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && IsOption(arg)) {
            if (arg == "--json" && shape.takesJson)
                request.json = true;
            else if (arg == "--yes" && shape.takesYes)
                request.yes = true;
            else if (arg == "--all" && shape.takesAll)
                request.all = true;
            else
                return UsageError{std::string(shape.name) + " does not take " + arg};
        } else if (shape.takesCameras) {
            request.cameras.push_back(arg);
        } else {
            return UsageError{std::string(shape.name) + " takes no camera folder: " + arg};
        }
    }
    // Checked after the loop so that the order of `--all` and the folders makes no difference.
    if (request.all && !request.cameras.empty())
        return UsageError{"name camera folders or give --all, not both"};
    // No folder at all passes; the camera is then chosen later.
    if (request.command == Command::Format && request.cameras.size() > 1)
        return UsageError{"format works on one camera at a time"};
    return std::nullopt;
}

} // namespace

const char* const UsageText =
    "usage: action-companion-cli COMMAND [ARGUMENTS]\n"
    "  list [--json]                                   the mounted cameras\n"
    "  show [CAMERA... | --all] [--json]               every setting and the clock\n"
    "  set KEY=VALUE... [CAMERA... | --all]            change settings\n"
    "  clock sync [CAMERA... | --all]                  set the clock to this PC's time\n"
    "  clock set \"YYYY-MM-DD HH:MM:SS\" [CAMERA... | --all]\n"
    "  reset [CAMERA... | --all] [--yes]               every setting back to its default\n"
    "  format [CAMERA] [--yes]                         ask the camera to format its card\n"
    "  language NAME [CAMERA... | --all]               camera and program language\n"
    "  firmware check [--server URL] [--public-key FILE] [CAMERA... | --all]\n"
    "  firmware update [--server URL] [--public-key FILE] [--yes] [CAMERA... | --all]\n"
    "Without CAMERA or --all: the working directory if it is a camera, else the one mounted.\n"
    "See action-companion-cli(1) for the keys and values.\n";

std::variant<Request, UsageError> ParseCommandLine(const std::vector<std::string>& args) {
    Request request;
    if (args.empty())
        return UsageError{"no command given"};
    // These words count when they stand alone. "show --help" goes on to ReadOptions, which refuses
    // it.
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h" || args[0] == "help")) {
        request.command = Command::Help;
        return request;
    }
    if (args.size() == 1 && args[0] == "--version") {
        request.command = Command::Version;
        return request;
    }

    std::string name = args[0];
    std::vector<std::string> rest(args.begin() + 1, args.end());
    if (name == "clock") {
        if (rest.empty() || (rest[0] != "sync" && rest[0] != "set"))
            return UsageError{"clock needs \"sync\" or \"set\""};
        // Joins the group and its second word into the table's name, "clock" and "sync" to "clock
        // sync", and drops that word so it is not read as an operand.
        name += " " + rest[0];
        rest.erase(rest.begin());
    }
    if (name == "firmware") {
        if (rest.empty() || (rest[0] != "check" && rest[0] != "update"))
            return UsageError{"firmware needs \"check\" or \"update\""};
        name += " " + rest[0];
        rest.erase(rest.begin());
        if (auto error = TakeFirmwareOptions(rest, request))
            return *error;
    }
    const CommandShape* shape = nullptr;
    for (const CommandShape& candidate : commandShapes)
        if (candidate.name == name)
            shape = &candidate;
    if (!shape)
        return UsageError{"unknown command \"" + name + "\""};
    // Must be set before ReadOperands, which switches on it.
    request.command = shape->command;

    if (auto error = ReadOperands(rest, request))
        return *error;
    if (auto error = ReadOptions(*shape, rest, request))
        return *error;
    return request;
}
