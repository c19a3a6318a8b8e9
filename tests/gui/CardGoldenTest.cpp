// SPDX-License-Identifier: GPL-3.0-or-later
// The card's files, byte for byte, after start-up on several cards and after each kind of user
// action: the camera reads these files, so no inner change of the program may alter them.

#include "tests/gui/DriverSession.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path goldenFolder = fs::path(TEST_DATA_DIR) / "gui" / "golden";

// Binary mode keeps line ends as they are. A file that cannot be opened reads as empty, so a
// missing golden file shows up as a mismatch against a card file that has content.
std::string FileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file the program leaves on the card, one relative path a line, sorted.
std::string FileList(const fs::path& root) {
    // Directory iteration has no fixed order; the set sorts the names so that the list can be
    // compared as text. Folders are left out, so an empty one would go unnoticed.
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            names.insert(fs::relative(entry.path(), root).generic_string());
    std::ostringstream list;
    for (const std::string& name : names)
        list << name << '\n';
    return list.str();
}

// One row of the tables below. The name also picks the golden file: "photo-mode" is compared with
// "photo-mode.ActionConfig", so a new row needs a golden file of the same name.
struct CardRun {
    const char* name;
    // Under tests/data/gui, the card's "ActionConfig" before the run.
    const char* card;
    // Commands sent to the program one after another; an empty script checks start-up alone.
    std::vector<const char*> script;
    // The program's language that "setting.ini" holds afterwards.
    const char* language = "English";
};

// GoogleTest prints a parameter through this operator; without it a failure would show the raw
// bytes of the struct.
std::ostream& operator<<(std::ostream& out, const CardRun& run) {
    return out << run.name;
}

constexpr const char* Typical = "typical.ActionConfig";
// Climbs from tests/data/gui to the top of the project, so the demo card is tested from where it
// is kept, without a second copy.
constexpr const char* Demo = "../../../scripts/demo-drive/ActionConfig";
constexpr const char* Odd = "odd.ActionConfig";
constexpr const char* GeneralOnly = "golden/general-only.ActionConfig";
constexpr const char* UnreadableClock = "golden/unreadable-clock.ActionConfig";

class CardAfterRun : public testing::TestWithParam<CardRun> {};

// Runs one script on one card, waits until its commands are done and compares the result with
// three golden files: one of the run's own, one per language and one common to all runs.
TEST_P(CardAfterRun, HoldsTheGoldenBytes) {
    const CardRun& run = GetParam();
    // Declared before the session, so the session is destroyed first and the drive outlasts it.
    GuiDrive drive(run.card);
    DriverSession program(drive);
    // "ended" is accepted because some scripts close the program. Any other answer stops the test
    // at the command that caused it, before files are compared that would only differ as a
    // consequence.
    for (const char* line : run.script) {
        const std::string answer = program.Act(line);
        ASSERT_TRUE(answer == "ok" || answer == "ended") << line << ": " << answer;
    }
    // Answered only once every earlier command has run.
    program.State();

    const std::string name = run.name;
    // The session object is still alive here. For a script without "close" the golden bytes are
    // therefore what the action itself has written, not what closing would add.
    EXPECT_EQ(drive.Config(), FileBytes(goldenFolder / (name + ".ActionConfig")));
    EXPECT_EQ(drive.Read("setting.ini"),
              FileBytes(goldenFolder / ("setting-" + std::string(run.language) + ".ini")));
    // One list serves every run, so whichever card or action is used, the program must leave the
    // same set of files.
    EXPECT_EQ(FileList(drive.Root()), FileBytes(goldenFolder / "card-files.txt"));
}

const std::vector<const char*> closeWithoutWarning = {"close", "wait 100"};
// The date and time are fixed, so what is written from them does not depend on when the tests run.
const std::vector<const char*> setClock = {
    "click GeneralPage SetClock", "date DateTimeSet Calendar 2015-02-28",
    "time DateTimeSet TimePicker 08:30:00", "click DateTimeSet Ok"};

// Joins two scripts: Then({"ok"}, closeWithoutWarning) gives "ok", "close", "wait 100". The first
// is taken by value, so a shared script such as setClock stays unchanged. The entries point to
// string literals, which live as long as the program.
std::vector<const char*> Then(std::vector<const char*> first,
                              const std::vector<const char*>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// GoogleTest refuses hyphens in test names, so "start-odd" becomes "startodd". Names within one
// suite must still differ once their hyphens are gone.
std::string RunName(const testing::TestParamInfo<CardRun>& info) {
    std::string name = info.param.name;
    std::erase(name, '-');
    return name;
}

// The general-only card is the one expected to end with French here; the others use the default,
// English. The unreadable-clock card needs an "ok" first, here and in its closing run.
INSTANTIATE_TEST_SUITE_P(
    StartUp, CardAfterRun,
    testing::Values(CardRun{"start-typical", Typical, {}}, CardRun{"start-demo", Demo, {}},
                    CardRun{"start-odd", Odd, {}},
                    CardRun{"start-general-only", GeneralOnly, {}, "French"},
                    CardRun{"start-unreadable-clock", UnreadableClock, {"ok"}}),
    RunName);

// The same five cards as at start-up, closed without any other action. Each has a golden file of
// its own, so what closing does to a card is pinned separately from what starting does.
INSTANTIATE_TEST_SUITE_P(Closing, CardAfterRun,
                         testing::Values(CardRun{"close-typical", Typical, closeWithoutWarning},
                                         CardRun{"close-demo", Demo, closeWithoutWarning},
                                         CardRun{"close-odd", Odd, closeWithoutWarning},
                                         CardRun{"close-general-only", GeneralOnly,
                                                 closeWithoutWarning, "French"},
                                         CardRun{"close-unreadable-clock", UnreadableClock,
                                                 Then({"ok"}, closeWithoutWarning)}),
                         RunName);

// Several actions appear alone and again followed by a close or a click, to show whether the later
// step alters what the first one wrote. "reset-all-then-close" selects Japanese before the reset
// yet names no language, so English is expected afterwards. After setClock, "close" has to be
// followed by "ok", which closeWithoutWarning lacks.
INSTANTIATE_TEST_SUITE_P(
    Actions, CardAfterRun,
    testing::Values(
        CardRun{"photo-resolution",
                Typical,
                {"click SettingsHost PhotoTab", "click PhotoPage Resolution3MP"}},
        CardRun{"photo-mode", Typical, {"click SettingsHost PhotoTab", "click PhotoPage Burst"}},
        CardRun{"photo-interval",
                Typical,
                {"click SettingsHost PhotoTab", "click PhotoPage TimeLapse",
                 "select PhotoPage IntervalList 2"}},
        CardRun{
            "video-full-hd", Typical, {"click SettingsHost VideoTab", "click VideoPage Fhd960P"}},
        CardRun{"video-hd", Typical, {"click SettingsHost VideoTab", "click VideoPage Hd720P30"}},
        CardRun{"tv-type", Typical, {"click GeneralPage Ntsc"}},
        CardRun{"frequency", Typical, {"command GeneralPage FrequencyAuto"}},
        CardRun{"power-off", Typical, {"click GeneralPage PowerOffAfter3"}},
        CardRun{"rotation", Typical, {"click GeneralPage RotationOn"}},
        CardRun{"program-language", Typical, {"select MainWindow LanguageList 4"}, "Japanese"},
        CardRun{"program-language-then-close", Typical,
                Then({"select MainWindow LanguageList 4"}, closeWithoutWarning), "Japanese"},
        CardRun{"program-language-then-click",
                Typical,
                {"select MainWindow LanguageList 4", "click GeneralPage PowerOffAfter3"},
                "Japanese"},
        CardRun{
            "reset-all",
            Odd,
            {"click SettingsHost ResetAll", "click ResetQuestion Ok", "click ResetQuestion Back"}},
        CardRun{"reset-all-then-close", Odd,
                Then({"select MainWindow LanguageList 4", "click SettingsHost ResetAll",
                      "click ResetQuestion Ok", "click ResetQuestion Back"},
                     closeWithoutWarning)},
        CardRun{"reset-all-then-photo-click",
                Odd,
                {"click SettingsHost ResetAll", "click ResetQuestion Ok",
                 "click ResetQuestion Back", "click SettingsHost PhotoTab",
                 "click PhotoPage Burst"}},
        CardRun{"reset-all-cancelled",
                Odd,
                {"click SettingsHost ResetAll", "click ResetQuestion Cancel"}},
        CardRun{
            "format",
            Typical,
            {"command GeneralPage FormatOk", "click ResetQuestion Ok", "click ResetQuestion Back"}},
        CardRun{"date-ok", Typical, setClock},
        CardRun{"date-ok-then-close", Typical, Then(setClock, {"close", "ok", "wait 100"})},
        CardRun{"date-on-general-only", GeneralOnly, setClock, "French"},
        CardRun{"date-after-program-language", Typical,
                Then({"select MainWindow LanguageList 2"}, setClock), "German"}),
    RunName);

} // namespace
