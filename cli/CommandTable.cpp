// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CommandTable.h"

#include <algorithm>
#include <array>

namespace {

// Keeps the command line's vocabulary in two constant tables, one of options and one of commands,
// and answers lookups on them. A command refers to its options by name in one blank-separated
// string: TakesOption tells whether a command accepts an option, and FindOptionShape gives that
// option's argument and help text. The two tables are tied by spelling alone, so the compiler
// doesn't notice a name that differs between them. Nothing here changes at run time, so the
// lookups need no set-up, order or locking, and the pointers and views they return stay valid for
// the whole program.
constexpr std::array<OptionShape, 16> optionShapes{{
    {"--all", "", "every mounted camera, ordered by volume label, then by folder"},
    {"--json", "", "the output as JSON, one line per document or per event"},
    {"--yes", "", "don't ask first (without a terminal it is needed)"},
    {"--dry-run", "", "print what would change and write nothing"},
    {"--verbose", "", "also name the settings a camera already holds"},
    {"--from", "CAMERA", "the camera whose settings are copied; it is never written"},
    {"--sync-clock", "", "set the clock of each camera plugged in to this PC's time"},
    {"--apply", "PRESET", "write the preset's settings to each camera plugged in"},
    {"--exec", "COMMAND", "run COMMAND (by /bin/sh) for each camera set up"},
    {"--now", "", "also the cameras already mounted when the watch starts"},
    {"--server", "URL", "the firmware server (default: firmware.conf's, else the window's)"},
    {"--public-key", "FILE", "the minisign key the update list must be signed with"},
    {"--to", "FOLDER", "where the footage goes (default: the settings file's, else Videos)"},
    {"--delete-after", "", "then remove from the card what was verified at the destination"},
    {"--import", "", "import the footage of each camera plugged in"},
    {"--help", "", "this help"},
}};

// Ends in a newline, as the command details do, so it can be printed as it stands. `diff` departs
// from this rule, taking every mounted camera when none is named, and says so in its own details.
constexpr std::string_view cameraLine =
    "CAMERA is the folder a camera is mounted on, or its volume label. Without CAMERA or\n"
    "--all: the working directory when it holds a camera, else the one mounted camera.\n";

// The array size must match the entries: an entry too many doesn't compile, but a size too large
// leaves entries with an empty name, which the lookups and every walk over the table would meet.
// TakesOption reads the options string and not the synopsis, so a new option has to be added to
// both. The last number limits the cameras: `format` and `preset save` take at most 1, `list`
// takes 0, `show` has -1 for any number. Command::Help and Command::Version have no entry, so a
// lookup of "help" gives nullptr.
constexpr std::array<CommandShape, 21> commandShapes{{
    {"list", Command::List, "[--json]", "the mounted cameras",
     "One tab-separated line per mounted camera: folder, label, firmware version and file,\n"
     "clock, free space. Never writes.\n",
     "--json", 0},
    {"show", Command::Show, "[CAMERA... | --all] [--json]", "every setting and the clock",
     "Every setting of each camera as `key: value`, then its clock. Never writes.\n",
     "--all --json", -1},
    {"get", Command::Get, "KEY [CAMERA... | --all] [--json]", "one setting's value",
     "Prints the value of KEY (a key of `keys`, or clock) as `show` writes it, alone for one\n"
     "camera, after each camera's folder and a tab for several. Never writes.\n",
     "--all --json", -1},
    {"keys", Command::Keys, "[--json]", "every key with its values",
     "One line per key: the key and its values, separated by tabs.\n", "--json", 0},
    {"set", Command::Set, "KEY=VALUE... [CAMERA... | --all] [--dry-run] [--verbose] [--json]",
     "change settings",
     "Every KEY=VALUE is checked before any camera is written; values are compared without\n"
     "regard to case. See `keys` for the keys and values. Prints what changed.\n",
     "--all --dry-run --verbose --json", -1},
    {"copy", Command::Copy, "--from CAMERA [CAMERA... | --all] [--dry-run] [--verbose]",
     "make cameras like another one",
     "Writes every setting of the --from camera to the others, all in one save per camera:\n"
     "neither its clock nor its firmware record. With --all, every other mounted camera.\n"
     "Prints what changed.\n",
     "--from --all --dry-run --verbose", -1},
    {"diff", Command::Diff, "[CAMERA... | --all] [--json]", "the settings on which cameras differ",
     "One line per key whose value differs, with each camera's value; nothing when all agree.\n"
     "Without CAMERA, every mounted camera. Exit status 3 when they differ, 0 when not.\n",
     "--all --json", -1},
    {"clock sync", Command::ClockSync, "[CAMERA... | --all]", "set the clock to this PC's time",
     "Every camera gets the same second. Unplug each camera for its clock to take effect.\n",
     "--all --dry-run", -1},
    {"clock set", Command::ClockSet, "\"YYYY-MM-DD HH:MM:SS\" [CAMERA... | --all]",
     "set the clock to that local time",
     "Days the camera can't hold (before 1970-01-02, after 9999-12-31) are refused.\n",
     "--all --dry-run", -1},
    {"reset", Command::Reset, "[CAMERA... | --all] [--yes]", "every setting back to its default",
     "The clock and the firmware record are kept. Asks on the terminal first.\n",
     "--all --yes --dry-run", -1},
    {"format", Command::Format, "[CAMERA] [--yes]", "ask the camera to format its card",
     "The camera erases every file on its card. Asks on the terminal first.\n", "--yes --dry-run",
     1},
    {"language", Command::Language, "NAME [CAMERA... | --all]", "camera and program language",
     "The same as `set language=NAME`, and the program's own language on that drive.\n",
     "--all --dry-run --verbose", -1},
    {"preset save", Command::PresetSave, "NAME [CAMERA]", "keep a camera's settings as a preset",
     "Presets are files of KEY=VALUE lines in $XDG_CONFIG_HOME/action-companion/presets\n"
     "(~/.config/action-companion/presets). NAME is a plain file name.\n",
     "", 1},
    {"preset apply", Command::PresetApply, "NAME [CAMERA... | --all]",
     "write a preset's settings to cameras",
     "Every line is checked before any camera is written; one save per camera.\n",
     "--all --dry-run --verbose", -1},
    {"preset list", Command::PresetList, "", "the saved presets", "", "", 0},
    {"preset show", Command::PresetShow, "NAME", "a preset's settings", "", "", 0},
    {"preset delete", Command::PresetDelete, "NAME", "remove a preset", "", "", 0},
    {"import", Command::Import,
     "[CAMERA... | --all] [--to FOLDER] [--delete-after] [--yes] [--dry-run] [--json]",
     "bring the footage home, verified",
     "Copies every file under each card's DCIM folder to FOLDER/DAY/TIME_LABEL_NAME, checks\n"
     "each copy against the card and remembers it, so that importing again copies nothing.\n"
     "Cards are read in parallel. --delete-after asks first, then frees only verified files.\n",
     "--all --to --delete-after --yes --dry-run --json", -1},
    {"watch", Command::Watch,
     "[--sync-clock] [--apply PRESET] [--import [--to FOLDER]] [--exec COMMAND] [--now]",
     "set up each camera as it is plugged in",
     "Waits for cameras to be mounted and prints one line for each that appears, with what was\n"
     "done to it. COMMAND finds the camera's folder in $ACTION_COMPANION_CAMERA and its label\n"
     "in $ACTION_COMPANION_LABEL. Ends with status 0 on Ctrl+C (SIGINT) or SIGTERM. Needs no\n"
     "display.\n",
     "--sync-clock --apply --import --to --exec --now", 0},
    {"firmware check", Command::FirmwareCheck,
     "[--server URL] [--public-key FILE] [CAMERA... | --all]",
     "the installed and the offered firmware",
     "Per camera, the installed version and whether the server offers a newer one; says whether\n"
     "the update list is signed. Never writes. Exit status 4 when the server or list fails.\n",
     "--server --public-key --all", -1},
    {"firmware update", Command::FirmwareUpdate,
     "[--server URL] [--public-key FILE] [--yes] [--dry-run] [CAMERA... | --all]",
     "put the newer firmware on cameras",
     "Downloads the image once, checks it, and copies it to every camera that needs it; a card\n"
     "without room is skipped. Asks on the terminal first. Ctrl+C leaves no temporary file.\n",
     "--server --public-key --yes --dry-run --all", -1},
}};

} // namespace

std::string_view CameraHelpLine() {
    return cameraLine;
}

// The span points into the static table, so callers may keep it or addresses of its elements.
// SuggestCommand walks it to collect the first word of each name.
std::span<const CommandShape> CommandShapes() {
    return commandShapes;
}

// Compares the whole name with regard to case. Both words of a grouped command must be given,
// joined by one blank: "clock sync" is found, "clock" alone gives nullptr and is a matter for
// IsCommandGroup.
const CommandShape* FindCommandShape(std::string_view name) {
    const auto found = std::ranges::find(commandShapes, name, &CommandShape::name);
    return found == commandShapes.end() ? nullptr : &*found;
}

// Derives the groups from the names, so a new two-word command makes its group known without a
// second list to keep. A one-word command is no group: "import" is as long as its own name and
// fails the size test.
bool IsCommandGroup(std::string_view word) {
    return std::ranges::any_of(commandShapes, [word](const CommandShape& shape) {
        // The size test must come first, as it keeps the index below inside the name. The blank
        // makes the match end at a word: for "preset" and "preset save" the character at index 6
        // is the blank, while "pre" finds an 's' at index 3 and fails. An empty word fails too,
        // since no name starts with a blank.
        return shape.name.size() > word.size() && shape.name.starts_with(word) &&
               shape.name[word.size()] == ' ';
    });
}

// Takes the name with its dashes, "--to" and not "to". Finding an option here says only that it
// exists; whether a given command accepts it is for TakesOption.
const OptionShape* FindOptionShape(std::string_view name) {
    const auto found = std::ranges::find(optionShapes, name, &OptionShape::name);
    return found == optionShapes.end() ? nullptr : &*found;
}

// Walks the options string name by name and makes no copies. "--help" is in no command's string,
// so this returns false for it with every command in the table.
bool TakesOption(const CommandShape& shape, std::string_view name) {
    std::string_view rest = shape.options;
    while (!rest.empty()) {
        const auto blank = rest.find(' ');
        // Whole names are compared, where a plain search in the string would also accept a part
        // such as "--a" of "--all". For the last name `blank` is npos, and substr then yields all
        // that is left.
        if (rest.substr(0, blank) == name)
            return true;
        // Steps past the blank, or empties `rest` after the last name so that the loop ends. With
        // "--all --yes --dry-run" it becomes "--yes --dry-run", then "--dry-run", then empty.
        rest = blank == rest.npos ? std::string_view{} : rest.substr(blank + 1);
    }
    return false;
}
