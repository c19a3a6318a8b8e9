// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CameraWriteLock.h"
#include "resources/dialogs/GeneralPageTable.h"
#include "tests/gui/DriverSession.h"
#include "tests/support/TempDrive.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

TEST(GuiLifecycle, UnpluggedCameraEndsTheProgramWithoutWritingTheFileAgain) {
    GuiDrive drive("typical.ActionConfig");
    DriverSession program(drive);
    ASSERT_FALSE(program.State()["ended"].toBool());

    drive.RemoveConfig();

    EXPECT_EQ(program.Send("wait 500"), "ended");
    EXPECT_TRUE(program.State()["ended"].toBool());
    EXPECT_FALSE(std::filesystem::exists(drive.Root() / "ActionConfig"));
}

TEST(GuiLifecycle, MissingConfigurationAsksToConnectOnceThenEnds) {
    GuiDrive drive("");
    DriverSession program(drive);

    const QJsonArray boxes = program.State()["messageboxes"].toArray();

    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes.first()["text"].toString(), "Connection failed.  Please connect your camera.");
    ASSERT_EQ(program.Act("ok"), "ok");
    EXPECT_EQ(program.Send("wait 500"), "ended");
    EXPECT_FALSE(std::filesystem::exists(drive.Root() / "ActionConfig"));
}

TEST(GuiLifecycle, CloseWithoutClockChangeEndsWithoutMessageAndKeepsTheRecords) {
    GuiDrive drive("typical.ActionConfig");
    DriverSession program(drive);
    ASSERT_FALSE(program.State()["ended"].toBool());
    const std::string before = drive.Config();

    ASSERT_EQ(program.Act("close"), "ok");

    const QJsonObject state = program.State();
    EXPECT_TRUE(state["ended"].toBool());
    EXPECT_TRUE(state["messageboxes"].toArray().isEmpty());
    EXPECT_EQ(drive.Config(), before);
}

// Reset All leaves language number 0 in the camera while the list shows English.
TEST(GuiLifecycle, ClosingAfterResetAllStoresTheLanguageShownInTheList) {
    GuiDrive drive("german.ActionConfig");
    DriverSession program(drive);
    ASSERT_EQ(program.Act("click SettingsHost ResetAll"), "ok");
    ASSERT_EQ(program.Act("click ResetQuestion Ok"), "ok");
    ASSERT_EQ(program.Act("click ResetQuestion Back"), "ok");
    ASSERT_EQ(Record(drive.Config(), 1, 3), "[1,3,2,2,1,3,17,5,54,13,45,30,2,0,]");

    ASSERT_EQ(program.Act("close"), "ok");

    EXPECT_EQ(program.Send("wait 0"), "ended");
    EXPECT_EQ(Record(drive.Config(), 1, 3), "[1,3,2,2,1,3,17,5,54,13,45,30,2,1,]");
}

// A card pulled after Reset All: the reset's own answer was the truth, and the window ends
// without a second message claiming that something was not saved.
TEST(GuiLifecycle, ACardPulledAfterResetAllEndsWithoutANotSavedMessage) {
    GuiDrive drive("german.ActionConfig");
    DriverSession program(drive);
    ASSERT_EQ(program.Act("click SettingsHost ResetAll"), "ok");
    ASSERT_EQ(program.Act("click ResetQuestion Ok"), "ok");
    ASSERT_EQ(program.Act("click ResetQuestion Back"), "ok");
    ASSERT_TRUE(program.State()["messageboxes"].toArray().isEmpty());

    drive.RemoveConfig();

    EXPECT_EQ(program.Send("wait 3000"), "ended");
    const QJsonObject state = program.State();
    EXPECT_TRUE(state["ended"].toBool());
    EXPECT_TRUE(state["messageboxes"].toArray().isEmpty())
        << QJsonDocument(state["messageboxes"].toArray()).toJson().toStdString();
}

// Every writer of the camera made its write-lock file; the driver's quit leaves none behind.
// A write's lock file goes as the write lets go of it, so none piles up in /tmp however many
// drivers scripts start; the quit leaves none either.
TEST(GuiLifecycle, NoWriteLockFileOutlivesItsWrite) {
    GuiDrive drive("german.ActionConfig");
    const std::filesystem::path lock = platform::CameraWriteLockFile(drive.Root());
    ASSERT_FALSE(lock.empty());
    {
        DriverSession program(drive);
        ASSERT_EQ(program.Act("click SettingsHost ResetAll"), "ok");
        ASSERT_EQ(program.Act("click ResetQuestion Ok"), "ok");
        EXPECT_NE(drive.Config(), ReadTestData("gui/german.ActionConfig")) << "the reset wrote";
        EXPECT_FALSE(std::filesystem::exists(lock));
        EXPECT_EQ(program.Send("quit"), "ok");
    }
    EXPECT_FALSE(std::filesystem::exists(lock));
}

// Scripts written before the names keep working: windows and controls by their numbers.
TEST(GuiLifecycle, CommandsReachControlsByNumberAsByName) {
    GuiDrive drive("typical.ActionConfig");
    DriverSession program(drive);
    const std::string byNumber = std::to_string(dialogs::GeneralPage::Number) + " " +
                                 std::to_string(dialogs::GeneralPage::Ntsc);

    ASSERT_EQ(program.Act("click " + byNumber), "ok");
    const QJsonObject state = program.State();
    EXPECT_EQ(Window(state, dialogs::GeneralPage::Number)["name"].toString(), "GeneralPage");
    EXPECT_EQ(
        Control(state, dialogs::GeneralPage::Number, dialogs::GeneralPage::Ntsc)["name"].toString(),
        "Ntsc");
    EXPECT_EQ(FaceOf(state, dialogs::GeneralPage::Number, dialogs::GeneralPage::Ntsc), "chosen");
    ASSERT_EQ(program.Act("click GeneralPage Pal"), "ok");
    EXPECT_EQ(FaceOf(program.State(), dialogs::GeneralPage::Number, dialogs::GeneralPage::Pal),
              "chosen");
    EXPECT_EQ(FaceOf(program.State(), dialogs::GeneralPage::Number, dialogs::GeneralPage::Ntsc),
              "plain");
}

// A second copy on the same camera hands it to the first, which is already showing it: no
// question, no message, and the first runs on.
TEST(GuiLifecycle, SecondCopyOnTheSameSessionEndsQuietlyAndLeavesTheFirstRunning) {
    GuiDrive drive("typical.ActionConfig");
    DriverSession first(drive);
    ASSERT_FALSE(first.State()["ended"].toBool());

    DriverSession second(drive);
    const QJsonObject secondState = second.State();

    EXPECT_TRUE(secondState["ended"].toBool());
    EXPECT_TRUE(secondState["messageboxes"].toArray().isEmpty());
    ASSERT_EQ(first.Send("wait 100"), "ok");
    const QJsonObject firstState = first.State();
    EXPECT_FALSE(firstState["ended"].toBool());
    EXPECT_TRUE(firstState["messageboxes"].toArray().isEmpty());
}

TEST(GuiLifecycle, CommandsThatReachNoControlAreRefused) {
    GuiDrive drive("typical.ActionConfig");
    DriverSession program(drive);

    EXPECT_EQ(program.Act("click PhotoPage Resolution5MP"), "error control is hidden");
    EXPECT_EQ(program.Act("click 999 1"), "error no window of template 999");
    EXPECT_EQ(program.Act("click NoSuchWindow Ok"), "error usage: click TEMPLATE ID");
    EXPECT_EQ(program.Act("click GeneralPage NoSuchControl"),
              "error window GeneralPage has no control NoSuchControl");
    EXPECT_EQ(program.Send("frobnicate"), "error unknown command frobnicate");
    EXPECT_EQ(Record(drive.Config(), 1, 1), "[1,1,1,1,1,0,0,0,0,0,0,0,0,0,]");
}

} // namespace
