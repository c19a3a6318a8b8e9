// SPDX-License-Identifier: GPL-3.0-or-later
// Every control's pixel rectangle in every window, in three languages, against a golden table:
// an inner change of the program must not move a single control.

#include "tests/gui/DriverSession.h"

#include <QJsonArray>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Builds one text table of window and control rectangles and compares it as a whole with a stored
// file. A list of views drives the program: for each view the opening commands run, the named
// windows are written out from a state answer, and the closing commands lead back to where the
// next view can start. All languages go through the same session one after another, so the order
// of views and languages fixes both what is on screen and the order of the lines.
std::string FileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Joins the numbers with commas, so [5,10,80,20] becomes "5,10,80,20". A value that is not an
// array gives an empty text.
std::string RectText(const QJsonValue& rect) {
    const QJsonArray values = rect.toArray();
    std::ostringstream text;
    for (qsizetype i = 0; i < values.size(); ++i)
        text << (i ? "," : "") << values[i].toInt();
    return text.str();
}

// One line per window and per control of the named windows:
// "<view> <window> <control or window> x,y,w,h shown|hidden".
std::string LayoutLines(const QJsonObject& state, const std::string& view,
                        const std::vector<std::string>& windows) {
    std::ostringstream lines;
    // Follows the caller's order of names, not the order of windows in the state answer, so the
    // lines keep their places if the program lists its windows differently.
    for (const std::string& wanted : windows) {
        bool found = false;
        for (const QJsonValue entry : state["windows"].toArray()) {
            if (entry["name"].toString().toStdString() != wanted)
                continue;
            found = true;
            lines << view << ' ' << wanted << " window " << RectText(entry["rect"])
                  << (entry["visible"].toBool() ? " shown" : " hidden") << '\n';
            for (const QJsonValue item : entry["controls"].toArray()) {
                const std::string name = item["name"].toString().toStdString();
                // A control without a name is identified by its number, so it still gets a line of
                // its own.
                lines << view << ' ' << wanted << ' '
                      << (name.empty() ? std::to_string(item["id"].toInt()) : name) << ' '
                      << RectText(item["rect"]) << (item["visible"].toBool() ? " shown" : " hidden")
                      << '\n';
            }
        }
        // An absent window leaves a line too, so the table names it instead of just being shorter.
        if (!found)
            lines << view << ' ' << wanted << " missing\n";
    }
    return lines.str();
}

// `open` and `close` hold whole driver commands, run in order; `windows` holds names as the state
// answer gives them.
struct View {
    const char* name;
    std::vector<const char*> open;
    std::vector<std::string> windows;
    std::vector<const char*> close;
};

// Each view starts from what the one before left. "photo" closes nothing because "video" switches
// the tab itself; "video" then returns to the general tab, which "date" needs, since a click on a
// hidden control is refused. A new view has to leave the general page showing in the same way.
const std::vector<View> views = {
    {"main", {}, {"MainWindow", "SettingsHost", "GeneralPage"}, {}},
    {"photo", {"click SettingsHost PhotoTab"}, {"PhotoPage"}, {}},
    {"video", {"click SettingsHost VideoTab"}, {"VideoPage"}, {"click SettingsHost GeneralTab"}},
    {"firmware",
     {"command MainWindow FirmwareTab"},
     {"FirmwarePage"},
     {"command MainWindow SettingTab"}},
    {"date", {"click GeneralPage SetClock"}, {"DateTimeSet"}, {"click DateTimeSet Back"}},
    {"reset",
     {"click SettingsHost ResetAll"},
     {"ResetQuestion", "Veil"},
     {"click ResetQuestion Cancel"}},
    {"format", {"command GeneralPage FormatOk"}, {"ResetQuestion"}, {"click ResetQuestion Cancel"}},
    // Last: a reset switches the program to English.
    {"reset-answered",
     {"click SettingsHost ResetAll", "click ResetQuestion Ok"},
     {"ResetQuestion"},
     {"click ResetQuestion Back"}},
};

std::string LayoutOfEveryWindow(DriverSession& program, const std::string& language) {
    std::string table;
    for (const View& view : views) {
        // EXPECT, because ASSERT can't be used in a function that returns a value. A refused
        // command is reported by its text and the pass goes on.
        for (const char* line : view.open)
            EXPECT_EQ(program.Act(line), "ok") << line;
        // The view column is language and view together, so a line begins like "German date
        // DateTimeSet window".
        table += LayoutLines(program.State(), language + ' ' + view.name, view.windows);
        for (const char* line : view.close)
            EXPECT_EQ(program.Act(line), "ok") << line;
    }
    return table;
}

TEST(LayoutGolden, EveryControlKeepsItsPixelRectangleInEveryWindow) {
    GuiDrive drive("typical.ActionConfig");
    DriverSession program(drive);
    // No language is selected for this pass: the label relies on the fixture starting in English.
    std::string table = LayoutOfEveryWindow(program, "English");
    // German has the longest texts, Japanese its own face.
    for (const auto& [language, index] : {std::pair{"German", "2"}, std::pair{"Japanese", "4"}}) {
        // Needed before every pass, as the last view of the pass before left the program in
        // English.
        ASSERT_EQ(program.Act(std::string("select MainWindow LanguageList ") + index), "ok");
        table += LayoutOfEveryWindow(program, language);
    }
    // An unreadable golden file reads as empty and fails the comparison, since the table always
    // has lines.
    EXPECT_EQ(table, FileBytes(fs::path(TEST_DATA_DIR) / "gui" / "golden" / "layout.txt"));
}

} // namespace
