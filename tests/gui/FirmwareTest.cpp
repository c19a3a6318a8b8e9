// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/dialogs/FirmwarePageTable.h"
#include "resources/dialogs/MainWindowTable.h"
#include "resources/dialogs/SettingsHostTable.h"
#include "tests/gui/DriverSession.h"

#include <gtest/gtest.h>

namespace {

// The main window's layout hides the buttons that lead to the firmware page; the page exists
// nevertheless and its command shows it.
TEST(GuiFirmware, PageIsHiddenInTheLayoutAndItsCommandShowsIt) {
    // Declared before the session: destruction runs in reverse order, so the session goes first
    // and the folders it works on are removed last.
    GuiDrive drive("typical.ActionConfig");
    DriverSession program(drive);
    QJsonObject state = program.State();
    // An absent window yields an empty object, whose "visible" also reads as false. Without this
    // check the next one would pass for a page that does not exist.
    ASSERT_FALSE(Window(state, dialogs::FirmwarePage::Number).isEmpty());
    EXPECT_FALSE(Window(state, dialogs::FirmwarePage::Number)["visible"].toBool());
    EXPECT_FALSE(Visible(state, dialogs::MainWindow::Number, dialogs::MainWindow::FirmwareTab));

    // The button is hidden, and a click on a hidden control is refused, so the test sends the
    // command itself. Act returns once the command has run, so the state read next shows its
    // result.
    ASSERT_EQ(program.Act("command MainWindow FirmwareTab"), "ok");

    // A state answer is a snapshot; it has to be asked for again after each action.
    state = program.State();
    EXPECT_TRUE(Window(state, dialogs::FirmwarePage::Number)["visible"].toBool());
    EXPECT_FALSE(Window(state, dialogs::SettingsHost::Number)["visible"].toBool());
    EXPECT_TRUE(Visible(state, dialogs::FirmwarePage::Number, dialogs::FirmwarePage::Check));
    EXPECT_EQ(TextOf(state, dialogs::FirmwarePage::Number, dialogs::FirmwarePage::Check), "Check");
    for (const int hidden : {dialogs::FirmwarePage::Download, dialogs::FirmwarePage::Install,
                             dialogs::FirmwarePage::Cancel, dialogs::FirmwarePage::Status,
                             dialogs::FirmwarePage::Notes})
        EXPECT_FALSE(Visible(state, dialogs::FirmwarePage::Number, hidden)) << hidden;

    // The way back: the two pages take each other's place, so exactly one of them may be visible.
    ASSERT_EQ(program.Act("command MainWindow SettingTab"), "ok");

    state = program.State();
    EXPECT_FALSE(Window(state, dialogs::FirmwarePage::Number)["visible"].toBool());
    EXPECT_TRUE(Window(state, dialogs::SettingsHost::Number)["visible"].toBool());
}

TEST(GuiFirmware, LanguageSwitchSetsTheCheckCaption) {
    GuiDrive drive("typical.ActionConfig");
    DriverSession program(drive);
    ASSERT_EQ(program.Act("command MainWindow FirmwareTab"), "ok");

    // German stands at index 2 of the list, counted from 0. The firmware page is already open, so
    // this covers retexting a page on view.
    ASSERT_EQ(program.Act("select MainWindow LanguageList 2"), "ok");

    EXPECT_EQ(TextOf(program.State(), dialogs::FirmwarePage::Number, dialogs::FirmwarePage::Check),
              LanguageText("German", "MSG_CHECK"));
}

} // namespace
