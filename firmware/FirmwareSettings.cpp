// SPDX-License-Identifier: GPL-3.0-or-later
#include "firmware/FirmwareSettings.h"

#include "platform/ConfigFolder.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace {

// A settings file is a few lines; anything larger is not one.
constexpr std::uintmax_t largestSettingsFile = 64 * 1024;

// Counting "\r" as blank lets a file with CR LF line ends parse like one with LF. The result is a
// view into the caller's text, so it lives no longer than that text.
std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

} // namespace

FirmwareSettings ParseFirmwareSettings(std::string_view text) {
    FirmwareSettings settings;
    int number = 0;
    while (!text.empty()) {
        // Counted before blank and comment lines are skipped, so the number in a problem matches
        // what an editor shows.
        ++number;
        const auto end = text.find('\n');
        const std::string_view line = Trimmed(text.substr(0, end));
        // The last line may lack a line feed. `end + 1` would then wrap round to 0, remove nothing
        // and keep the loop running for ever.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line.front() == '#')
            continue;
        // Only the first "=" splits the line, so a value may hold more of them: "public-key =
        // AB==" gives the value "AB==".
        const auto equals = line.find('=');
        const std::string where = "line " + std::to_string(number) + ": ";
        if (equals == std::string_view::npos) {
            settings.problems.push_back(where + "not of the form key = value");
            continue;
        }
        const std::string_view key = Trimmed(line.substr(0, equals));
        const std::string value(Trimmed(line.substr(equals + 1)));
        // An empty value is reported before the key is looked at and leaves an earlier value in
        // place. When a key is repeated with values, the last one wins.
        if (value.empty())
            settings.problems.push_back(where + "no value for \"" + std::string(key) + "\"");
        else if (key == "server")
            settings.server = value;
        else if (key == "public-key")
            settings.publicKey = value;
        else
            settings.problems.push_back(where + "unknown key \"" + std::string(key) +
                                        "\" (known: server, public-key)");
    }
    return settings;
}

std::filesystem::path FirmwareSettingsFile() {
    const std::filesystem::path folder = platform::programConfigFolder();
    // An empty folder stays empty instead of turning into the relative path "firmware.conf", which
    // would be looked up in the current directory. LoadFirmwareSettings takes the empty path as no
    // settings.
    return folder.empty() ? folder : folder / "firmware.conf";
}

FirmwareSettings LoadFirmwareSettings() {
    const std::filesystem::path file = FirmwareSettingsFile();
    std::error_code error;
    if (file.empty() || !std::filesystem::exists(file, error))
        return {};
    FirmwareSettings unreadable;
    // The size is checked before anything is read, so a huge file is never pulled into memory.
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error || size > largestSettingsFile) {
        unreadable.problems.push_back(file.string() + ": " +
                                      (error ? error.message() : "too large for a settings file"));
        return unreadable;
    }
    std::ifstream in(file, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A file that could not be opened has its fail bit set without the end-of-file bit and is
    // caught here.
    if (!in && !in.eof()) {
        unreadable.problems.push_back(file.string() + ": can't be read");
        return unreadable;
    }
    FirmwareSettings settings = ParseFirmwareSettings(text);
    for (std::string& problem : settings.problems)
        problem = file.string() + ": " + problem;
    return settings;
}
