#pragma once

#include "cli/SettingTable.h"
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
    Set,
    ClockSync,
    ClockSet,
    Reset,
    Format,
    Language,
    FirmwareCheck,
    FirmwareUpdate,
};

// One KEY=VALUE of `set` (or the NAME of `language`), checked against the setting table.
struct Assignment {
    const SettingKey* setting;
    int number;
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
    std::optional<std::string> server;    // `firmware --server URL`
    std::optional<std::string> publicKey; // `firmware --public-key FILE`
};

struct UsageError {
    std::string message;
};

// Reads the arguments after the program name. Unknown commands, keys, values and options, a
// clock the camera can't hold, and options a command does not take are usage errors.
std::variant<Request, UsageError> ParseCommandLine(const std::vector<std::string>& args);

// The short help printed by --help and after a usage error.
extern const char* const UsageText;
