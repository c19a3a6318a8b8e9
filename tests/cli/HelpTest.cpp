// SPDX-License-Identifier: GPL-3.0-or-later
// `help`, `COMMAND --help` and usage errors: what each prints and with which status.

#include "cli/CommandTable.h"
#include "tests/cli/CliRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

using clitest::RunInProcess;

namespace {

// Runs the program in-process with help requests and wrong arguments and checks the status and
// both output streams. Two tables drive it: a help case lists pieces of text that must follow one
// another on standard output, and a usage case gives the exact text expected on standard error.
// Two further tests go through command names, one taking them from the program's own table, so
// that a command added there is checked for unknown options without a new case here.
struct HelpCase {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> outParts; // in this order
};

// gtest prints a failing parameter through this operator, which it finds by argument-dependent
// lookup, so it has to stay in the namespace of HelpCase.
std::ostream& operator<<(std::ostream& out, const HelpCase& help) {
    return out << help.name;
}

class Help : public testing::TestWithParam<HelpCase> {};

TEST_P(Help, PrintsTheUsageAndALinePerOptionWithStatusZero) {
    const HelpCase& help = GetParam();

    const auto result = RunInProcess(help.args);

    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    // The search for a part begins where the last one ended, which checks the order too: a part of
    // 6 characters found at 10 makes the next search start at 16. A part that isn't found leaves
    // the position alone, so the later parts are still looked for and reported.
    std::size_t from = 0;
    for (const std::string& part : help.outParts) {
        const auto at = result.out.find(part, from);
        EXPECT_NE(at, std::string::npos) << "\"" << part << "\" in\n" << result.out;
        from = at == std::string::npos ? from : at + part.size();
    }
}

// Case names become test names, so they must be unique and hold only letters, digits or
// underscores. The blanks around parts such as "  --all " tie them to the indented option lines,
// since the usage line also holds "--all". In HelpAmongOtherArguments, SECAM is no value of
// tv-type, yet help is printed with status 0: a request for help wins over the check of the other
// arguments.
INSTANTIATE_TEST_SUITE_P(
    Cases, Help,
    testing::Values(
        HelpCase{"WholeUsage",
                 {"--help"},
                 {"usage: action-companion-cli COMMAND", "  list", "  watch", "  help [COMMAND]"}},
        HelpCase{"HelpAlone", {"help"}, {"usage: action-companion-cli COMMAND", "  preset apply"}},
        HelpCase{"HelpOfSet",
                 {"help", "set"},
                 {"usage: action-companion-cli set KEY=VALUE... [CAMERA... | --all] [--dry-run] "
                  "[--verbose] [--json]\n",
                  "CAMERA is the folder", "Options:\n", "  --all ", "  --dry-run ", "  --verbose ",
                  "  --json ", "  --help "}},
        HelpCase{
            "SetDashDashHelp", {"set", "--help"}, {"usage: action-companion-cli set KEY=VALUE"}},
        HelpCase{"HelpAmongOtherArguments",
                 {"set", "tv-type=SECAM", "--help"},
                 {"usage: action-companion-cli set"}},
        HelpCase{
            "ClockGroup",
            {"clock", "--help"},
            {"usage: action-companion-cli clock sync", "       action-companion-cli clock set"}},
        HelpCase{"HelpOfClock", {"help", "clock"}, {"clock sync", "clock set"}},
        HelpCase{"OneOfTheGroup",
                 {"clock", "sync", "--help"},
                 {"usage: action-companion-cli clock sync [CAMERA"}},
        HelpCase{
            "Watch",
            {"watch", "--help"},
            {"usage: action-companion-cli watch [--sync-clock] [--apply PRESET] [--import [--to "
             "FOLDER]] [--exec COMMAND] [--now]",
             "$ACTION_COMPANION_CAMERA", "SIGTERM", "  --sync-clock ", "  --apply PRESET ",
             "  --import ", "  --exec COMMAND ", "  --now ", "  --help "}},
        HelpCase{"Import",
                 {"help", "import"},
                 {"usage: action-companion-cli import [CAMERA... | --all] [--to FOLDER]",
                  "  --to FOLDER ", "  --delete-after ", "  --yes ", "  --json "}},
        HelpCase{"Copy",
                 {"help", "copy"},
                 {"--from CAMERA [CAMERA... | --all]", "  --from CAMERA ", "  --all "}},
        HelpCase{"PresetGroup",
                 {"help", "preset"},
                 {"preset save NAME [CAMERA]", "preset apply NAME", "preset list",
                  "preset show NAME", "preset delete NAME", "XDG_CONFIG_HOME", "  --all "}},
        HelpCase{"Diff", {"diff", "-h"}, {"Exit status 3 when they differ", "  --json "}}),
    [](const testing::TestParamInfo<HelpCase>& info) { return std::string(info.param.name); });

// One wrong command line and the message it must give.
struct UsageCase {
    const char* name;
    std::vector<std::string> args;
    std::string problem; // the first line, after "action-companion-cli: "
    std::string helpFor; // the command the second line points to; empty: the program
};

// Shows the case by its name in gtest's failure output.
std::ostream& operator<<(std::ostream& out, const UsageCase& usage) {
    return out << usage.name;
}

class UsageError : public testing::TestWithParam<UsageCase> {};

TEST_P(UsageError, IsOneLineNamingTheProblemAndWhereTheHelpIs) {
    const UsageCase& usage = GetParam();

    // Standard error is compared as a whole, so an extra line or a second message fails the case
    // as well.
    const auto result = RunInProcess(usage.args);

    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    // The blank goes with the command: "clock set" gives "Try 'action-companion-cli clock set
    // --help'", and an empty helpFor gives "Try 'action-companion-cli --help'" without a double
    // blank.
    const std::string help = usage.helpFor.empty() ? "" : usage.helpFor + " ";
    EXPECT_EQ(result.err, "action-companion-cli: " + usage.problem +
                              "\nTry 'action-companion-cli " + help + "--help'.\n");
}

// An unknown command points to the program's help, since there is no command whose help could be
// named; once the command is known, the hint names it. A group without its verb points to the
// group, "clock", while a bad operand of a full command points to "clock set". "shwo" and "clok"
// are close enough to a real name for a suggestion, and "ab" gets none. The cases with "/nowhere"
// expect the usage error and no complaint about that folder.
INSTANTIATE_TEST_SUITE_P(
    Cases, UsageError,
    testing::Values(
        UsageCase{"NoCommand", {}, "no command given", ""},
        UsageCase{"UnknownCommand", {"frobnicate"}, "unknown command \"frobnicate\"", ""},
        UsageCase{
            "SwappedLetters", {"shwo"}, "unknown command \"shwo\"; did you mean \"show\"?", ""},
        UsageCase{"LetterMissingFromAGroup",
                  {"clok", "sync"},
                  "unknown command \"clok\"; did you mean \"clock\"?",
                  ""},
        UsageCase{"TooShortToGuess", {"ab"}, "unknown command \"ab\"", ""},
        UsageCase{"ShortOption", {"list", "-q"}, "list does not take -q", "list"},
        // Named before the camera folder after it is looked at, and before a missing operand.
        UsageCase{"ShortOptionBeforeACamera",
                  {"show", "-x", "/nowhere"},
                  "show does not take -x",
                  "show"},
        UsageCase{"ShortOptionBeforeAnAssignment",
                  {"set", "-n", "tv-type=PAL", "/nowhere"},
                  "set does not take -n",
                  "set"},
        UsageCase{"UnknownLongOption", {"diff", "--frob"}, "diff does not take --frob", "diff"},
        UsageCase{
            "HelpOfNoCommand", {"help", "frobnicate"}, "no command is named \"frobnicate\"", ""},
        UsageCase{"BadValue",
                  {"set", "tv-type=SECAM", "/nowhere"},
                  "\"SECAM\" is not a value of tv-type; allowed: PAL, NTSC",
                  "set"},
        UsageCase{"OptionNotTaken", {"show", "--yes"}, "show does not take --yes", "show"},
        UsageCase{"FlagWithAValue", {"show", "--json=yes"}, "--json takes no value", "show"},
        UsageCase{"GroupWithoutVerb", {"clock"}, "clock needs \"sync\" or \"set\"", "clock"},
        UsageCase{"PresetWithoutVerb",
                  {"preset", "frob"},
                  "preset needs \"save\", \"apply\", \"list\", \"show\" or \"delete\"",
                  "preset"},
        UsageCase{"ClockText",
                  {"clock", "set", "yesterday"},
                  "\"yesterday\" is not a time of the form YYYY-MM-DD HH:MM:SS",
                  "clock set"},
        UsageCase{"WatchPresetName",
                  {"watch", "--apply", "../x"},
                  "\"../x\" is no preset name: a plain file name has no \"/\"",
                  "watch"}),
    [](const testing::TestParamInfo<UsageCase>& info) { return std::string(info.param.name); });

// Every command refuses an option it does not know, before it looks at any camera.
TEST(UnknownOptionOfEveryCommand, IsAUsageErrorNamingIt) {
    for (const CommandShape& shape : CommandShapes()) {
        const std::string command(shape.name);
        std::vector<std::string> args;
        // Splits the name at its blanks, since a shell would pass the words separately. For "clock
        // set" the first pass finds the blank at 5 and adds "clock"; the second starts at 6, finds
        // none and adds "set", as substr cuts the huge length down to the end of the text. The
        // npos then ends the loop. Blank starts at 0 only so that the first pass runs.
        for (std::size_t start = 0, blank = 0; blank != std::string::npos; start = blank + 1) {
            blank = command.find(' ', start);
            args.push_back(command.substr(start, blank - start));
        }
        // The option stands directly after the command and the operands are left out, so "set -z
        // /nowhere" also lacks an assignment; the message must still be about -z.
        args.push_back("-z");
        args.push_back("/nowhere");

        const auto result = RunInProcess(args);

        EXPECT_EQ(result.status, 1) << command;
        // Only the first line is compared, as the hint about the help follows it.
        EXPECT_TRUE(
            result.err.starts_with("action-companion-cli: " + command + " does not take -z\n"))
            << result.err;
    }
}

// Every command has its own help, so a new one can't be added without one.
TEST(HelpOfEveryCommand, NamesTheCommandInItsUsage) {
    // A two-word name goes to help as one argument, "clock sync", so this also checks that help
    // accepts the name in that form.
    for (const std::string command :
         {"list", "show", "get", "keys", "set", "copy", "diff", "clock sync", "clock set", "reset",
          "format", "language", "preset save", "preset apply", "preset list", "preset show",
          "preset delete", "watch"}) {
        std::vector<std::string> args{"help"};
        args.push_back(command);
        const auto result = RunInProcess(args);
        EXPECT_EQ(result.status, 0) << command;
        // The usage has to be the very start of the output, with no heading before it.
        EXPECT_TRUE(result.out.starts_with("usage: action-companion-cli " + command)) << result.out;
    }
}

} // namespace
