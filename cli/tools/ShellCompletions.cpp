// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the zsh and fish completions of action-companion-cli from its command table and the
// setting catalogue, so that a command, option or value added there is offered by both shells.
// Usage: generate-shell-completions FOLDER (writes _action-companion-cli and
// action-companion-cli.fish there).

#include "cli/CommandTable.h"
#include "config/SettingCatalogue.h"

#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Turns the command table and the setting catalogue into two scripts of shell text, one per shell.
// main passes a writer to WriteFile, which opens the stream and reports whether the text reached
// the disk. WriteFish emits independent "complete" lines, each with its own condition, while
// WriteZsh emits one function with two case statements. Both treat a two-word command as a member
// of the group its first word names. The camera list isn't fixed here: the scripts run the
// program's own "list" when the user completes.
constexpr const char* program = "action-companion-cli";

// Text inside single quotes, for either shell.
std::string Quoted(std::string_view text) {
    // A quote can't stand inside single quotes, so each one closes the string, adds an escaped
    // quote and opens it again: it's becomes 'it'\''s'.
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Without a blank, find gives npos and the whole name comes back, so callers compare the result
// with the name to tell a one-word command from a grouped one.
std::string FirstWord(std::string_view name) {
    return std::string(name.substr(0, name.find(' ')));
}

std::vector<std::string> Words(std::string_view text) {
    std::istringstream in{std::string(text)};
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

bool TakesCameras(const CommandShape& shape) {
    return shape.maxCameras != 0;
}

// KEY=VALUE for every setting, as `set` takes them; blanks escaped as the shell types them.
std::vector<std::string> Assignments() {
    std::vector<std::string> all;
    for (const SettingKey& setting : SettingKeys())
        for (const SettingValue& value : setting.values) {
            std::string word = std::string(setting.key) + "=";
            for (const char c : value.name)
                word += c == ' ' ? std::string("\\ ") : std::string(1, c);
            all.push_back(word);
        }
    return all;
}

void WriteFish(std::ostream& out) {
    // The -f turns file names off for the whole program; options that take a file turn them on
    // again below. The camera function drops the heading row and swaps the first two columns,
    // since fish reads what follows a tab as the description. A row with an empty second column
    // doesn't match and keeps its order.
    out << "# fish completion of " << program << ", made from its command table.\n"
        << "complete -c " << program << " -f\n"
        << "function __action_companion_cli_cameras\n"
        << "    " << program << " list 2>/dev/null | tail -n +2 | cut -f1,2 | "
        << "string replace -r '^([^\\t]*)\\t(.+)$' '$2\\t$1'\n"
        << "    __fish_complete_directories (commandline -ct)\n"
        << "end\n"
        // True when the words before the cursor start with the command $argv (one or two words).
        << "function __action_companion_cli_is\n"
        << "    set -l words (commandline -opc)\n"
        << "    set -e words[1]\n"
        << "    test (count $words) -ge (count $argv); or return 1\n"
        << "    for i in (seq (count $argv))\n"
        << "        test \"$words[$i]\" = \"$argv[$i]\"; or return 1\n"
        << "    end\n"
        << "end\n";
    std::set<std::string> firstWords;
    for (const CommandShape& shape : CommandShapes()) {
        const std::string first = FirstWord(shape.name);
        const bool grouped = first != shape.name;
        // insert tells whether the word is new, so a group with several commands is offered once.
        if (firstWords.insert(first).second)
            out << "complete -c " << program << " -n __fish_use_subcommand -a " << first << " -d "
                << Quoted(grouped ? std::string(first) + " commands" : shape.summary) << "\n";
        // The condition under which this command's own words are offered.
        const std::string when = "__action_companion_cli_is " + std::string(shape.name);
        // The tokens before the cursor include the program, so a count of 2 means that only the
        // group word has been typed; later words no longer get the second word offered.
        if (grouped)
            out << "complete -c " << program << " -n "
                << Quoted("__action_companion_cli_is " + first +
                          "; and test (count (commandline -opc)) -eq 2")
                << " -a " << shape.name.substr(first.size() + 1) << " -d " << Quoted(shape.summary)
                << "\n";
        // Each word in shape.options must be known to FindOptionShape, as the result is used
        // unchecked, and must start with "--", which substr(2) removes because -l takes the bare
        // name.
        for (const std::string& name : Words(shape.options)) {
            const OptionShape* option = FindOptionShape(name);
            out << "complete -c " << program << " -n " << Quoted(when) << " -l " << name.substr(2)
                << " -d " << Quoted(option->help);
            // -x asks for an argument and keeps files out, leaving just the cameras; -r -F asks
            // for one and brings files back despite the global -f.
            if (name == "--from")
                out << " -x -a '(__action_companion_cli_cameras)'";
            else if (!option->argument.empty())
                out << " -r -F";
            out << "\n";
        }
        out << "complete -c " << program << " -n " << Quoted(when) << " -l help -d 'this help'\n";
        if (shape.command == Command::Set) {
            out << "complete -c " << program << " -n " << Quoted(when) << " -a '";
            for (const std::string& assignment : Assignments())
                out << assignment << " ";
            out << "'\n";
        }
        if (TakesCameras(shape))
            out << "complete -c " << program << " -n " << Quoted(when)
                << " -a '(__action_companion_cli_cameras)'\n";
    }
}

void WriteZsh(std::ostream& out) {
    out << "#compdef " << program << "\n"
        << "# zsh completion of " << program << ", made from its command table.\n\n"
        << "_action_companion_cli_cameras() {\n"
        << "    local -a labels\n"
        << "    labels=(${(f)\"$(" << program
        << " list 2>/dev/null | tail -n +2 | cut -f2 | grep -v '^$')\"})\n"
        << "    compadd -a labels\n"
        << "    _files -/\n"
        << "}\n\n"
        << "_action_companion_cli() {\n"
        << "    local -a commands verbs options\n"
        << "    if (( CURRENT == 2 )); then\n"
        << "        commands=(\n";
    // Filled while the top-level words are written, then walked again below to write one case arm
    // per group.
    std::set<std::string> firstWords;
    for (const CommandShape& shape : CommandShapes()) {
        const std::string first = FirstWord(shape.name);
        if (firstWords.insert(first).second)
            out << "            "
                << Quoted(first + ":" +
                          (first != shape.name ? first + " commands" : std::string(shape.summary)))
                << "\n";
    }
    out << "        )\n"
        << "        _describe command commands\n"
        << "        return\n"
        << "    fi\n"
        << "    local command=$words[2]\n"
        << "    case $command in\n";
    for (const std::string& group : firstWords) {
        // A command whose whole name is the group word isn't a member. With no members there is no
        // arm, and command stays $words[2].
        std::vector<const CommandShape*> members;
        for (const CommandShape& shape : CommandShapes())
            if (FirstWord(shape.name) == group && shape.name != group)
                members.push_back(&shape);
        if (members.empty())
            continue;
        out << "    " << group << ")\n"
            << "        if (( CURRENT == 3 )); then\n"
            << "            verbs=(";
        for (const CommandShape* member : members)
            out << " "
                << Quoted(std::string(member->name.substr(group.size() + 1)) + ":" +
                          std::string(member->summary));
        // Past the third word the two words are joined, so that command matches the full names in
        // the second case statement.
        out << " )\n"
            << "            _describe verb verbs\n"
            << "            return\n"
            << "        fi\n"
            << "        command=\"$words[2] $words[3]\" ;;\n";
    }
    out << "    esac\n"
        << "    case $command in\n";
    for (const CommandShape& shape : CommandShapes()) {
        out << "    " << Quoted(shape.name) << ")\n"
            << "        options=(";
        for (const std::string& name : Words(shape.options))
            out << " " << Quoted(name + ":" + std::string(FindOptionShape(name)->help));
        // The order of the tests matters: a word starting with a dash gets options, then the word
        // before the cursor may claim an argument, and only then come settings and cameras.
        out << " '--help:this help' )\n"
            << "        if [[ $PREFIX == -* ]]; then\n"
            << "            _describe option options\n"
            << "            return\n"
            << "        fi\n";
        for (const std::string& name : Words(shape.options)) {
            const OptionShape* option = FindOptionShape(name);
            if (option->argument.empty())
                continue;
            // The return keeps settings and cameras from being offered where the option's argument
            // belongs.
            out << "        if [[ $words[CURRENT-1] == " << name << " ]]; then\n"
                << (name == "--from" ? "            _action_companion_cli_cameras\n"
                                     : "            _files\n")
                << "            return\n"
                << "        fi\n";
        }
        if (shape.command == Command::Set) {
            // The key is saved before compset, which moves everything through "=" out of PREFIX so
            // that compadd matches the value alone. For k=v, key is k and v is left to complete.
            out << "        if [[ $PREFIX == *=* ]]; then\n"
                << "            local key=${PREFIX%%=*}\n"
                << "            compset -P '*='\n"
                << "            case $key in\n";
            for (const SettingKey& setting : SettingKeys()) {
                out << "            " << setting.key << ") compadd --";
                for (const SettingValue& value : setting.values)
                    out << " " << Quoted(value.name);
                out << " ;;\n";
            }
            out << "            esac\n"
                << "            return\n"
                << "        fi\n"
                << "        compadd -S '=' --";
            // The "=" suffix replaces the usual blank, so the value can be completed in the same
            // word.
            for (const SettingKey& setting : SettingKeys())
                out << " " << setting.key;
            out << "\n";
        }
        if (TakesCameras(shape))
            out << "        _action_companion_cli_cameras\n";
        out << "        ;;\n";
    }
    out << "    esac\n"
        << "}\n\n"
        << "_action_companion_cli \"$@\"\n";
}

bool WriteFile(const std::string& path, void (*write)(std::ostream&)) {
    std::ofstream out(path, std::ios::binary);
    write(out);
    // Closing flushes the buffer, so a write that fails only then still shows in the test below. A
    // failed open sets the same state.
    out.close();
    if (!out)
        std::cerr << "generate-shell-completions: can't write " << path << "\n";
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: generate-shell-completions FOLDER\n";
        return 1;
    }
    const std::string folder = argv[1];
    // Both results are taken before they are combined, so a failure of the first file doesn't keep
    // the second from being written. The folder must already exist.
    const bool zsh = WriteFile(folder + "/_action-companion-cli", WriteZsh);
    const bool fish = WriteFile(folder + "/action-companion-cli.fish", WriteFish);
    return zsh && fish ? 0 : 1;
}
