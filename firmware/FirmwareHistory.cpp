// SPDX-License-Identifier: GPL-3.0-or-later
#include "firmware/FirmwareHistory.h"

#include "firmware/VersionOrder.h"
#include "platform/ConfigFolder.h"
#include "platform/SafeFile.h"
#include "platform/VolumeLabel.h"

#include <charconv>
#include <string_view>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The first field of a line. Both kinds share one file, and lookups compare kind as well as name,
// so a server and a camera of the same name keep separate facts.
constexpr std::string_view listKind = "list";
constexpr std::string_view installedKind = "installed";

fs::path HistoryFile() {
    // Without a settings folder the path stays empty, which callers test for; appending the name
    // anyway would give a relative path in the working directory.
    const fs::path folder = platform::ProgramConfigFolder();
    return folder.empty() ? folder : folder / "firmware-history";
}

// One line of the file: kind, value, name.
struct Fact {
    std::string kind;
    std::string value;
    std::string name;
};

// Splits at the first two tabs only. A line of "list", "50" and "host" has them at 4 and 7, so the
// value is the two characters between. Lines with fewer tabs are skipped, and a last line without
// a line end still counts.
std::vector<Fact> FactsOf(std::string_view text) {
    std::vector<Fact> facts;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // A last line without a line end needs its own case: npos + 1 wraps to 0, which would
        // remove nothing and loop forever.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        const auto first = line.find('\t');
        const auto second = first == std::string_view::npos ? first : line.find('\t', first + 1);
        if (second == std::string_view::npos)
            continue;
        facts.push_back({std::string(line.substr(0, first)),
                         std::string(line.substr(first + 1, second - first - 1)),
                         std::string(line.substr(second + 1))});
    }
    return facts;
}

std::string ReadHistory() {
    std::string text;
    const fs::path file = HistoryFile();
    // A failed read counts as an empty history, with anything already put into text dropped.
    if (!file.empty() && !platform::ReadWholeFile(file, text))
        text.clear();
    return text;
}

// Names go on one line of their own kind: no tab or line end inside.
std::string OneLine(std::string name) {
    for (char& c : name)
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    return name;
}

// Writes the history with `kind` `name` set to `value`, the other facts kept.
bool Store(std::string_view kind, const std::string& name, const std::string& value) {
    const fs::path file = HistoryFile();
    if (file.empty())
        return false;
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    std::string kept;
    // Leaves out each older line of the same kind and name, so duplicates shrink to the one line
    // added at the end. Lines that FactsOf skips are not carried over.
    for (const Fact& fact : FactsOf(ReadHistory()))
        if (fact.kind != kind || fact.name != name)
            kept += fact.kind + "\t" + fact.value + "\t" + fact.name + "\n";
    kept += std::string(kind) + "\t" + value + "\t" + name + "\n";
    return static_cast<bool>(platform::ReplaceFile(file, kept));
}

// The whole text must be one number: "12x" stops before its end, and empty or overflowing text
// sets an error, so each gives nothing.
std::optional<std::int64_t> Seconds(const std::string& text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace

FirmwareHistory FirmwareHistory::Load() {
    FirmwareHistory history;
    history.text = ReadHistory();
    return history;
}

std::optional<std::int64_t> FirmwareHistory::NewestListTime(const std::string& server) const {
    std::optional<std::int64_t> newest;
    // The name goes through OneLine because NoteListTime stores it that way; a raw name holding a
    // tab would never match. With lines of 100 and 250 for one server the answer is 250, whatever
    // their order, and unreadable values are passed over.
    for (const Fact& fact : FactsOf(text))
        if (fact.kind == listKind && fact.name == OneLine(server))
            if (const auto seconds = Seconds(fact.value);
                seconds && (!newest || *seconds > *newest))
                newest = seconds;
    return newest;
}

std::optional<std::string> FirmwareHistory::NewestInstalled(const std::string& camera) const {
    std::optional<std::string> newest;
    for (const Fact& fact : FactsOf(text))
        if (fact.kind == installedKind && fact.name == OneLine(camera) &&
            (!newest || IsNewerVersion(fact.value, *newest)))
            newest = fact.value;
    return newest;
}

bool FirmwareHistory::NoteListTime(const std::string& server, std::int64_t timestamp) {
    // Loads the file afresh instead of using an instance that may be out of date. An equal or
    // older timestamp counts as success without a write.
    const auto known = Load().NewestListTime(server);
    if (known && *known >= timestamp)
        return true;
    return Store(listKind, OneLine(server), std::to_string(timestamp));
}

bool FirmwareHistory::NoteInstalled(const std::string& camera, const std::string& version) {
    const auto known = Load().NewestInstalled(camera);
    if (known && !IsNewerVersion(version, *known))
        return true;
    // The version is cleaned too: a tab inside it would end the value early and push the rest into
    // the name.
    return Store(installedKind, OneLine(camera), OneLine(version));
}

std::string FirmwareHistory::CameraName(const fs::path& cameraFolder) {
    // The card's label outlives the mount; the folder is the name of last resort.
    std::error_code error;
    // Resolves links and relative parts, so different spellings of one mount folder give the same
    // name; if that fails, the folder is used as given.
    const fs::path folder = fs::weakly_canonical(cameraFolder, error);
    const fs::path named = error ? cameraFolder : folder;
    return platform::LabelOfMountedFolder(named) + " " + named.string();
}
