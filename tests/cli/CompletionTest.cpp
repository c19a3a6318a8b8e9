// SPDX-License-Identifier: GPL-3.0-or-later
// The bash completion offers every command, key, value and preset name the program takes: it is
// checked against the program's own tables, so neither can change without the other.

#include "tests/gui/DriverSession.h"

#include "cli/CommandTable.h"
#include "config/SettingCatalogue.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <set>

namespace {

// The words bash offers for `line`, the cursor at its end; "=" breaks words unless told not to.
std::set<std::string> Offered(const std::string& line, const std::string& configHome = "/nowhere",
                              bool equalsBreaksWords = true) {
    // Bash runs this text without a terminal: it sources the completion, sets by hand the COMP_
    // variables that readline would supply, calls the function and prints COMPREPLY one word to a
    // line. $1 is the typed line and $2 the word breaks; ${#1} is the length of the line.
    const std::string script = "source '" + std::string(COMPLETION_PATH) +
                               "'; COMP_LINE=\"$1\"; COMP_POINT=${#1}; COMP_WORDBREAKS=\"$2\"; "
                               "_action_companion_cli; printf '%s\\n' \"${COMPREPLY[@]}\"";
    // popen hands the command to a shell, which hands the script on to bash inside single quotes,
    // so a quote within the script becomes '\'' to survive the first shell. The "_" fills $0,
    // which puts the line in $1 and the word breaks in $2. The line and the config folder are
    // pasted in as they are, so they must hold no single quote.
    const std::string command = "XDG_CONFIG_HOME='" + configHome + "' bash -c '" +
                                [&] {
                                    std::string quoted;
                                    for (const char c : script)
                                        quoted +=
                                            c == '\'' ? std::string("'\\''") : std::string(1, c);
                                    return quoted;
                                }() +
                                "' _ '" + line + "' '" + (equalsBreaksWords ? " =" : " ") + "'";
    std::set<std::string> words;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return words;
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) {
        std::string word = buffer.data();
        if (!word.empty() && word.back() == '\n')
            word.pop_back();
        // With an empty COMPREPLY, printf still prints one bare newline; dropping it makes
        // "nothing offered" an empty set, not a set holding "".
        if (!word.empty())
            words.insert(word);
    }
    ::pclose(pipe);
    return words;
}

// A value as the completion offers it: whole, blanks included; readline quotes them as it types.
std::string Typed(std::string_view value) {
    return std::string(value);
}

TEST(Completion, OffersEveryCommand) {
    const auto first = Offered("action-companion-cli ");
    std::set<std::string> subcommands;
    for (const CommandShape& shape : CommandShapes()) {
        const std::string name(shape.name);
        // A two-word name is completed in two steps: "clock set" needs "clock" after the program
        // name and "set" after "clock ". For a one-word name find gives npos, and substr(0, npos)
        // is the whole name.
        const auto blank = name.find(' ');
        EXPECT_TRUE(first.contains(name.substr(0, blank))) << name;
        if (blank != std::string::npos) {
            const auto second = Offered("action-companion-cli " + name.substr(0, blank) + " ");
            EXPECT_TRUE(second.contains(name.substr(blank + 1))) << name;
        }
    }
    EXPECT_TRUE(first.contains("help"));
}

TEST(Completion, OffersEveryKeyAndEveryValue) {
    const auto keys = Offered("action-companion-cli set ");
    const auto gettable = Offered("action-companion-cli get ");
    for (const SettingKey& setting : SettingKeys()) {
        const std::string key(setting.key);
        EXPECT_TRUE(keys.contains(key + "=")) << key;
        EXPECT_TRUE(gettable.contains(key)) << key;
        // When "=" breaks words, bash replaces only what follows it, so the bare value is
        // expected; when it does not, the word being completed is the whole "key=value" and must
        // be offered so.
        const auto split = Offered("action-companion-cli set " + key + "=");
        const auto whole = Offered("action-companion-cli set " + key + "=", "/nowhere", false);
        for (const SettingValue& value : setting.values) {
            EXPECT_TRUE(split.contains(Typed(value.name))) << key << "=" << value.name;
            EXPECT_TRUE(whole.contains(key + "=" + Typed(value.name))) << key << "=" << value.name;
        }
        // The lookups above prove that no value is lacking; the equal size proves that nothing
        // else is offered.
        EXPECT_EQ(split.size(), setting.values.size()) << key;
    }
    EXPECT_TRUE(gettable.contains("clock"));
    const auto languages = Offered("action-companion-cli language ");
    for (const SettingValue& value : FindSettingKey(LanguageKey)->values)
        EXPECT_TRUE(languages.contains(Typed(value.name))) << value.name;
}

TEST(Completion, OffersThePresetNamesAndEachCommandsOptions) {
    GuiDrive home("");
    // The runtime folder is passed to Offered as XDG_CONFIG_HOME, so the completion must find the
    // presets here.
    const auto presets = home.Runtime() / "action-companion" / "presets";
    std::filesystem::create_directories(presets);
    std::ofstream(presets / "night") << "tv-type=PAL\n";
    std::ofstream(presets / "day two") << "tv-type=PAL\n";

    // "day two" shows that a name with a blank stays one word and is not offered as "day" and
    // "two".
    const std::set<std::string> names{"day two", "night"};
    EXPECT_EQ(Offered("action-companion-cli preset apply ", home.Runtime()), names);
    EXPECT_EQ(Offered("action-companion-cli preset show ", home.Runtime()), names);
    EXPECT_EQ(Offered("action-companion-cli preset delete ", home.Runtime()), names);
    EXPECT_EQ(Offered("action-companion-cli watch --apply ", home.Runtime()), names);
    EXPECT_EQ(Offered("action-companion-cli preset apply n", home.Runtime()),
              std::set<std::string>{"night"});

    for (const CommandShape& shape : CommandShapes()) {
        const std::string name(shape.name);
        const auto offered = Offered("action-companion-cli " + name + " --");
        std::string_view rest = shape.options;
        // Walks the blank-separated options: "--a --b" checks "--a", then "--b", then ends on the
        // empty rest. A command without options skips the loop.
        while (!rest.empty()) {
            const auto blank = rest.find(' ');
            EXPECT_TRUE(offered.contains(std::string(rest.substr(0, blank)))) << name;
            rest = blank == rest.npos ? std::string_view{} : rest.substr(blank + 1);
        }
        EXPECT_TRUE(offered.contains("--help")) << name;
    }
}

} // namespace
