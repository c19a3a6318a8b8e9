#include "tests/gui/DriverSession.h"
#include "tests/gui/GuiIds.h"

#include <gtest/gtest.h>

using namespace gui;

namespace {

constexpr int FirmwarePage = 134;
constexpr int CheckButton = 1027;
constexpr int FirmwareCommand = 1028;

// The main window's layout hides the buttons that lead to the firmware page; the page exists
// nevertheless and its command shows it.
TEST(GuiFirmware, PageIsHiddenInTheLayoutAndItsCommandShowsIt) {
    GuiDrive drive("typical.ActionConfig");
    DriverSession program(drive);
    QJsonObject state = program.state();
    ASSERT_FALSE(window(state, FirmwarePage).isEmpty());
    EXPECT_FALSE(window(state, FirmwarePage)["visible"].toBool());
    EXPECT_FALSE(visible(state, MainWindow, FirmwareCommand));

    ASSERT_EQ(program.act("command 102 1028"), "ok");

    state = program.state();
    EXPECT_TRUE(window(state, FirmwarePage)["visible"].toBool());
    EXPECT_FALSE(window(state, SettingsHost)["visible"].toBool());
    EXPECT_TRUE(visible(state, FirmwarePage, CheckButton));
    EXPECT_EQ(textOf(state, FirmwarePage, CheckButton), "Check");
    for (const int hidden : {1028, 1029, 1030, 1113, 1114})
        EXPECT_FALSE(visible(state, FirmwarePage, hidden)) << hidden;

    ASSERT_EQ(program.act("command 102 1029"), "ok");

    state = program.state();
    EXPECT_FALSE(window(state, FirmwarePage)["visible"].toBool());
    EXPECT_TRUE(window(state, SettingsHost)["visible"].toBool());
}

TEST(GuiFirmware, LanguageSwitchSetsTheCheckCaption) {
    GuiDrive drive("typical.ActionConfig");
    DriverSession program(drive);
    ASSERT_EQ(program.act("command 102 1028"), "ok");

    ASSERT_EQ(program.act("select 102 1100 2"), "ok");

    EXPECT_EQ(textOf(program.state(), FirmwarePage, CheckButton),
              languageText("German", "MSG_CHECK"));
}

} // namespace
