// SPDX-License-Identifier: GPL-3.0-or-later
// The command line changes a camera while the window is open on it: the window shows the change
// whole, as if the user had made it there, texts included, without any action in the window.

#include "resources/dialogs/DateTimeSetTable.h"
#include "resources/dialogs/GeneralPageTable.h"
#include "resources/dialogs/MainWindowTable.h"
#include "resources/dialogs/PhotoPageTable.h"
#include "resources/dialogs/SettingsHostTable.h"
#include "resources/dialogs/VideoPageTable.h"
#include "tests/cli/CliRun.h"
#include "tests/gui/DriverSession.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>

using clitest::CliWorld;
using clitest::RunInProcess;

namespace {

// Ties a control, found by its page number and its id on that page, to the key of its text in the
// language files.
struct PageText {
    int page;
    int id;
    const char* key;
};

// One text of the host, of each page and of the main window's headings.
constexpr PageText sampledTexts[] = {
    {dialogs::SettingsHost::Number, dialogs::SettingsHost::PhotoTab, "IDC_PHOTO"},
    {dialogs::SettingsHost::Number, dialogs::SettingsHost::ResetAll, "IDC_RESETALL"},
    {dialogs::PhotoPage::Number, dialogs::PhotoPage::ResolutionLabel, "IDC_PHOTO_RES_TEXT"},
    {dialogs::PhotoPage::Number, dialogs::PhotoPage::TimeLapse, "IDC_TIME"},
    {dialogs::VideoPage::Number, dialogs::VideoPage::FhdLabel, "IDC_PHD_RES"},
    {dialogs::GeneralPage::Number, dialogs::GeneralPage::TvTypeLabel, "IDC_TV_TYPE"},
    {dialogs::GeneralPage::Number, dialogs::GeneralPage::SetClock, "IDC_CHANGE"},
};

// Compares what the window shows with the language's own text for the same key, so no translation
// is spelled out here. EXPECT_EQ lets the loop go on, and one run reports every sampled text that
// stayed in the old language.
void ExpectTextsIn(const QJsonObject& state, const std::string& language) {
    for (const PageText& text : sampledTexts)
        EXPECT_EQ(TextOf(state, text.page, text.id), LanguageText(language, text.key))
            << language << " " << text.key;
}

struct Face {
    int page;
    int id;
    const char* face;
};

// One row: the fixture the window opens on, the commands run against it in order, and what the
// window must show afterwards. `language` and `listed` are checked apart because the texts and the
// list's selection could follow a change independently. An empty `faces` checks no marks.
struct Follow {
    const char* name;
    const char* fixture;
    std::vector<std::vector<std::string>> commands; // each followed by the camera folder
    const char* language;                           // of every text afterwards
    int listed;                                     // the language list's selection
    std::vector<Face> faces;
};

std::ostream& operator<<(std::ostream& out, const Follow& follow) {
    return out << follow.name;
}

class WindowFollows : public testing::TestWithParam<Follow> {};

// The window is opened first and gets no action afterwards, only a wait, so whatever it shows
// beyond the fixture's state came from the commands.
TEST_P(WindowFollows, WithEveryTextAndMark) {
    const Follow& follow = GetParam();
    GuiDrive drive(follow.fixture);
    DriverSession program(drive);
    ASSERT_FALSE(program.State()["ended"].toBool());
    // Serves only as a folder for the presets, apart from the camera's own. It is declared in the
    // test body so that it outlives the commands that read from it.
    GuiDrive presets("");
    CliWorld world;
    world.presetFolder = presets.Root();
    // Written for every row, though only PresetApplied uses it. The temporary stream closes at the
    // end of this statement, so the preset is complete before a command reads it.
    std::ofstream(presets.Root() / "night") << "photo-mode=burst\nfhd=960P\ntv-type=NTSC\n";

    // Each command is copied, since the camera folder is appended and the test parameter is const.
    for (std::vector<std::string> args : follow.commands) {
        args.push_back(drive.Root().string());
        const auto result = RunInProcess(args, world);
        ASSERT_EQ(result.status, 0) << result.err;
    }
    // Shown within about a second.
    program.Send("wait 1200");

    // All checks below read this one snapshot, so texts, selection and marks are compared at the
    // same moment.
    const QJsonObject state = program.State();
    ExpectTextsIn(state, follow.language);
    EXPECT_EQ(
        Control(state, dialogs::MainWindow::Number, dialogs::MainWindow::LanguageList)["selection"]
            .toInt(),
        follow.listed);
    for (const Face& face : follow.faces)
        EXPECT_EQ(FaceOf(state, face.page, face.id), face.face) << face.page << " " << face.id;
}

using dialogs::GeneralPage::Ntsc;
using dialogs::GeneralPage::Pal;
using dialogs::GeneralPage::PowerOffAfter1;
using dialogs::GeneralPage::PowerOffAfter3;
using dialogs::PhotoPage::Burst;
using dialogs::PhotoPage::Resolution5MP;
using dialogs::PhotoPage::Single;
using dialogs::VideoPage::Fhd1080P;
using dialogs::VideoPage::Fhd960P;
constexpr int general = dialogs::GeneralPage::Number;
constexpr int photo = dialogs::PhotoPage::Number;
constexpr int video = dialogs::VideoPage::Number;

// The selection counts from 0: English is 0, Japanese 4 and Korean 6. Japanese is reached from
// both English and German, so the result can't depend on the language the window started in.
// PresetApplied also checks what the preset doesn't mention: the language stays English and power
// off stays at 1 minute. Rows that move a choice may name the old one as "plain", which shows that
// the mark moved and wasn't just added.
INSTANTIATE_TEST_SUITE_P(
    EveryWriter, WindowFollows,
    testing::Values(
        Follow{"LanguageFromEnglish",
               "rig-first.ActionConfig",
               {{"language", "Japanese"}},
               "Japanese",
               4,
               {}},
        Follow{"LanguageFromGerman",
               "german.ActionConfig",
               {{"language", "Japanese"}},
               "Japanese",
               4,
               {}},
        Follow{
            "SetLanguage", "rig-first.ActionConfig", {{"set", "language=Korean"}}, "Korean", 6, {}},
        Follow{"ResetFromGerman",
               "german.ActionConfig",
               {{"reset", "--yes"}},
               "English",
               0,
               {{general, Ntsc, "chosen"},
                {general, Pal, "plain"},
                {general, PowerOffAfter3, "chosen"},
                {photo, Resolution5MP, "chosen"},
                {video, Fhd1080P, "chosen"}}},
        Follow{"PresetApplied",
               "rig-first.ActionConfig",
               {{"preset", "apply", "night"}},
               "English",
               0,
               {{photo, Burst, "chosen"},
                {photo, Single, "plain"},
                {video, Fhd960P, "chosen"},
                {general, Ntsc, "chosen"},
                {general, PowerOffAfter1, "chosen"}}}),
    [](const testing::TestParamInfo<Follow>& info) { return std::string(info.param.name); });

// A plain TEST can share the name WindowFollows because the parameterised tests are registered as
// EveryWriter/WindowFollows. GoogleTest sees two suites, which need not have the same fixture
// class.
TEST(WindowFollows, ACopyFromAnotherCamera) {
    GuiDrive drive("rig-first.ActionConfig");
    GuiDrive source("rig-second.ActionConfig");
    DriverSession program(drive);
    ASSERT_FALSE(program.State()["ended"].toBool());

    const auto copied =
        RunInProcess({"copy", "--from", source.Root().string(), drive.Root().string()});
    ASSERT_EQ(copied.status, 0) << copied.err;
    program.Send("wait 1200");

    // The other camera's settings, shown as its own window shows them.
    DriverSession other(source);
    // The expected marks come from a second window opened on the source camera, so the test holds
    // no list of that fixture's settings.
    const QJsonObject shown = program.State();
    const QJsonObject expected = other.State();
    // Only the first entry spells out std::pair: the list's element type is deduced from it, and
    // the braced entries convert to that type.
    for (const auto& [page, id] : {std::pair{photo, Burst},
                                   {photo, Single},
                                   {video, Fhd1080P},
                                   {video, Fhd960P},
                                   {general, Ntsc},
                                   {general, Pal}})
        EXPECT_EQ(FaceOf(shown, page, id), FaceOf(expected, page, id)) << page << " " << id;
}

// The date and time dialog, open while the command line works: a clock set shows the next time
// it opens, and a language change retexts it while it is open.
TEST(WindowFollows, TheDateAndTimeDialog) {
    GuiDrive drive("rig-first.ActionConfig");
    DriverSession program(drive);
    // A failed ASSERT_EQ leaves only this lambda, so each call is wrapped in
    // ASSERT_NO_FATAL_FAILURE.
    const auto run = [&](std::vector<std::string> args) {
        args.push_back(drive.Root().string());
        const auto result = RunInProcess(args);
        ASSERT_EQ(result.status, 0) << result.err;
    };

    ASSERT_NO_FATAL_FAILURE(run({"clock", "set", "2015-02-28 08:30:00"}));
    // The dialog is opened only after this wait, so that the window has time to take in the new
    // clock first.
    program.Send("wait 1200");
    ASSERT_EQ(program.Act("click GeneralPage SetClock"), "ok");
    // The dialog's date puts the month first and begins with a space: 2015-02-28 is shown as " 02
    // - 28 - 2015".
    EXPECT_EQ(TextOf(program.State(), dialogs::DateTimeSet::Number, dialogs::DateTimeSet::DateText),
              " 02 - 28 - 2015");

    // Nothing has closed the dialog since the click above, so its labels must change in place.
    ASSERT_NO_FATAL_FAILURE(run({"language", "French"}));
    program.Send("wait 1200");
    const QJsonObject state = program.State();
    for (const auto& [id, key] : {std::pair{dialogs::DateTimeSet::DateLabel, "MSG_DATE"},
                                  {dialogs::DateTimeSet::TimeLabel, "MSG_TIME"}})
        EXPECT_EQ(TextOf(state, dialogs::DateTimeSet::Number, id), LanguageText("French", key))
            << key;
    // The pages behind the open dialog must have changed language too.
    ExpectTextsIn(state, "French");
}

} // namespace
