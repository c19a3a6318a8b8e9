// SPDX-License-Identifier: GPL-3.0-or-later
// The settings pages a user has not opened yet are there for scripts all the same: in the state
// from the start, hidden, and reached by a command that names them.

#include "resources/dialogs/GeneralPageTable.h"
#include "resources/dialogs/PhotoPageTable.h"
#include "resources/dialogs/VideoPageTable.h"
#include "tests/gui/DriverSession.h"

#include <QJsonArray>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(GuiPages, EveryPageIsInTheStateFromTheStart) {
    GuiDrive drive("typical.ActionConfig");
    DriverSession program(drive);
    const QJsonObject state = program.State();
    for (const int page : {dialogs::PhotoPage::Number, dialogs::VideoPage::Number}) {
        const QJsonObject shown = Window(state, page);
        ASSERT_FALSE(shown.isEmpty()) << page;
        EXPECT_FALSE(shown["visible"].toBool()) << page;
        EXPECT_FALSE(shown["controls"].toArray().isEmpty()) << page;
    }
    EXPECT_TRUE(Window(state, dialogs::GeneralPage::Number)["visible"].toBool());
    EXPECT_EQ(FaceOf(state, dialogs::PhotoPage::Number, dialogs::PhotoPage::Resolution16MP),
              "chosen");
}

TEST(GuiPages, CommandsReachAPageNeverShown) {
    GuiDrive drive("typical.ActionConfig");
    DriverSession program(drive);
    // The first command of the session names the page.
    EXPECT_EQ(program.Act("click VideoPage Fhd960P"), "error control is hidden");
    ASSERT_EQ(program.Act("command VideoPage Fhd960P"), "ok");
    EXPECT_EQ(Record(drive.Config(), 1, 2), "[1,2,2,1,0,0,0,0,0,0,0,0,0,0,]");
    EXPECT_EQ(FaceOf(program.State(), dialogs::VideoPage::Number, dialogs::VideoPage::Fhd960P),
              "chosen");
}

TEST(GuiPages, GrabOfAPageNeverShownIsAPicture) {
    GuiDrive drive("typical.ActionConfig");
    DriverSession program(drive);
    const std::filesystem::path picture = drive.Root() / "photo.png";
    ASSERT_EQ(program.Send("grab PhotoPage " + picture.string()), "ok");
    EXPECT_TRUE(std::filesystem::exists(picture));
}

} // namespace
