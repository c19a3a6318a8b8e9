// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/Assignment.h"
#include "platform/LocalTime.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

enum class Command {
    Help,
    Version,
    List,
    Show,
    Get,
    Keys,
    Set,
    Copy,
    Diff,
    ClockSync,
    ClockSet,
    Reset,
    Format,
    Language,
    PresetSave,
    PresetApply,
    PresetList,
    PresetShow,
    PresetDelete,
    Watch,
    FirmwareCheck,
    FirmwareUpdate,
    Import,
};

// What the command line asks for, fully checked: nothing in it can fail on a camera.
struct Request {
    Command command = Command::Help;
    std::vector<Assignment> assignments;
    std::vector<std::string> cameras;
    bool all = false;
    bool json = false;
    bool yes = false;
    platform::LocalTimeFields clock;      // for `clock set`
    std::string key;                      // for `get`: a setting key or "clock"
    std::string preset;                   // the NAME of `preset`, or the PRESET of `watch --apply`
    std::string from;                     // the source camera of `copy`
    bool syncClock = false;               // `watch --sync-clock`
    bool now = false;                     // `watch --now`
    std::string exec;                     // `watch --exec COMMAND`
    bool dryRun = false;                  // a writer's --dry-run
    bool verbose = false;                 // a writer's --verbose
    std::string helpTopic;                // `help TOPIC` or `TOPIC --help`; empty: the whole usage
    std::optional<std::string> server;    // `firmware --server URL`
    std::optional<std::string> publicKey; // `firmware --public-key FILE`
    std::optional<std::string> to;        // `import --to FOLDER`
    bool deleteAfter = false;             // `import --delete-after`
    bool import = false;                  // `watch --import`
};

struct UsageError {
    std::string message;
    // The command the arguments were for, when it is known; the error points to its help.
    std::string command;
};

// Reads the arguments after the program name. Unknown commands, keys, values and options, a
// clock the camera can't hold, and options a command does not take are usage errors.
std::variant<Request, UsageError> ParseCommandLine(const std::vector<std::string>& args);

// The key `get` takes besides the settings.
inline constexpr std::string_view ClockKey = "clock";
