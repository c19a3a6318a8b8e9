// SPDX-License-Identifier: GPL-3.0-or-later
#include "firmware/FirmwareSettings.h"

#include "platform/ConfigFolder.h"
#include "platform/SafeFile.h"

#include <charconv>
#include <system_error>

namespace {

// A settings file is a few lines; anything larger is not one.
constexpr std::uintmax_t largestSettingsFile = 64 * 1024;
// Only the text of the unknown key message. The chain of comparisons in ParseFirmwareSettings
// decides what is accepted, so a new key belongs in both.
constexpr std::string_view knownKeys = "server, public-key, max-list-age, minimum-rate";

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    // A character to keep was found above, so the search from the end can't fail. Stripping "\r"
    // lets files with Windows line ends parse.
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// A whole number above 0, nothing for anything else.
std::optional<std::uint64_t> Count(std::string_view text) {
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Refuses overflow, signs and trailing text: "12x" stops the conversion before the end, and
    // "-5" fails at once because the type is unsigned.
    if (error != std::errc() || end != text.data() + text.size() || value == 0)
        return std::nullopt;
    return value;
}

// Days as seconds, within what the clock can count.
std::optional<std::chrono::seconds> Days(std::string_view text) {
    const auto days = Count(text);
    if (!days || *days > 100 * 365)
        return std::nullopt;
    // The limit of 36500 days is 3153600000 seconds, more than 32 bits signed can hold, so the
    // count is widened before it is multiplied. 30 days give 2592000.
    return std::chrono::seconds(static_cast<std::int64_t>(*days) * 24 * 3600);
}

template <class Value>
void Set(std::optional<Value>& field, std::optional<Value> value, std::string_view key,
         const std::string& where, std::vector<std::string>& problems) {
    // The first value taken stays, and a repeat is a problem even when it is equal. The whole
    // number message can only come from Count or Days, as text values arrive filled.
    if (field)
        problems.push_back(where + "\"" + std::string(key) + "\" is set twice");
    else if (!value)
        problems.push_back(where + "\"" + std::string(key) + "\" needs a whole number above 0");
    else
        field = std::move(value);
}

} // namespace

FirmwareSettings ParseFirmwareSettings(std::string_view text) {
    FirmwareSettings settings;
    int number = 0;
    while (!text.empty()) {
        // Blank and comment lines count too, so the number matches what an editor shows.
        ++number;
        const auto end = text.find('\n');
        const std::string_view line = Trimmed(text.substr(0, end));
        // A last line without a newline must empty the text here: adding 1 to npos wraps to 0,
        // which would remove nothing and loop forever.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // "#" counts only at the start of a line; in "minimum-rate = 2048 # slow" it stays in the
        // value, which Count then refuses.
        if (line.empty() || line.front() == '#')
            continue;
        // Splits at the first "=", so a value may itself hold or end in "=", as base64 text can.
        const auto equals = line.find('=');
        const std::string where = "line " + std::to_string(number) + ": ";
        if (equals == std::string_view::npos) {
            settings.problems.push_back(where + "not of the form key = value");
            continue;
        }
        const std::string_view key = Trimmed(line.substr(0, equals));
        const std::string value(Trimmed(line.substr(equals + 1)));
        if (value.empty())
            settings.problems.push_back(where + "no value for \"" + std::string(key) + "\"");
        else if (key == "server")
            Set(settings.server, std::optional(value), key, where, settings.problems);
        else if (key == "public-key")
            Set(settings.publicKey, std::optional(value), key, where, settings.problems);
        else if (key == "max-list-age")
            Set(settings.maxListAge, Days(value), key, where, settings.problems);
        else if (key == "minimum-rate")
            Set(settings.minimumRate, Count(value), key, where, settings.problems);
        else
            settings.problems.push_back(where + "unknown key \"" + std::string(key) +
                                        "\" (known: " + std::string(knownKeys) + ")");
    }
    return settings;
}

std::filesystem::path FirmwareSettingsFile() {
    const std::filesystem::path folder = platform::ProgramConfigFolder();
    // An empty folder stays empty, since joining the name to it would give a path relative to the
    // working directory.
    return folder.empty() ? folder : folder / "firmware.conf";
}

FirmwareSettings LoadFirmwareSettings() {
    const std::filesystem::path file = FirmwareSettingsFile();
    std::error_code error;
    // The link itself is looked at, not its target, so a dangling link doesn't pass for a missing
    // file and is refused below as "not a file".
    const auto status = std::filesystem::symlink_status(file, error);
    if (file.empty() || status.type() == std::filesystem::file_type::not_found)
        return {};
    FirmwareSettings unreadable;
    const auto refuse = [&](const std::string& why) {
        unreadable.problems.push_back(file.string() + ": " + why);
        return unreadable;
    };
    if (!std::filesystem::is_regular_file(file, error))
        return refuse("not a file");
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error)
        return refuse(error.message());
    // Checked before reading, so a huge file isn't pulled into memory; exactly 65536 bytes still
    // pass.
    if (size > largestSettingsFile)
        return refuse("too large for a settings file");
    std::string text;
    if (!platform::ReadWholeFile(file, text))
        return refuse("can't be read");
    FirmwareSettings settings = ParseFirmwareSettings(text);
    for (std::string& problem : settings.problems)
        problem = file.string() + ": " + problem;
    return settings;
}
