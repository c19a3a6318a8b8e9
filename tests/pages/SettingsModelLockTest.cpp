// SPDX-License-Identifier: GPL-3.0-or-later
// A click in the window waits for another writer of the camera (the command line) that holds the
// camera's write lock, then keeps that writer's change: neither saves over the other.

#include "config/ActionConfigFile.h"
#include "pages/SettingsModel.h"
#include "platform/CameraWriteLock.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/TempDrive.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <thread>

namespace {

const std::string camera = "[1,1,1,1,1,0,0,0,0,0,0,0,0,0,]\r\n"
                           "[1,2,1,1,0,0,0,0,0,0,0,0,0,0,]\r\n"
                           "[1,3,1,1,1,0,17,7,14,4,40,0,1,1,]\r\n"
                           "[2,1,V1.00,ActionCamera.bin,]\r\n";

TEST(SettingsModelLock, AClickWaitsForAnotherWriterAndKeepsItsChange) {
    MessageBoxRecorder boxes;
    TempDrive drive;
    drive.Write("ActionConfig", camera);
    SettingsModel model(std::make_shared<ActionConfigFile>(), ".");
    model.Load();
    ASSERT_EQ(drive.Read("ActionConfig"), camera);

    // The other writer read the card before the click and saves its change (NTSC) a little
    // later, all under the lock, as the command line does.
    std::promise<void> locked;
    std::thread otherWriter([&] {
        const platform::CameraWriteLock lock(drive.Path());
        const std::string before = drive.Read("ActionConfig");
        locked.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        std::string changed = before;
        changed.replace(changed.find("[1,3,1,"), 7, "[1,3,2,");
        drive.Write("ActionConfig", changed);
    });
    locked.get_future().wait();

    model.Choose("photo-resolution", 2);
    otherWriter.join();

    const std::string card = drive.Read("ActionConfig");
    EXPECT_NE(card.find("[1,1,2,1,1,"), std::string::npos) << card;
    EXPECT_NE(card.find("[1,3,2,1,1,"), std::string::npos) << card;
    EXPECT_EQ(model.Value("tv-type"), 2);
}

// A writer that keeps the lock past the wait (a hung program): the click writes nothing, the
// user is told, and the page keeps showing what the card holds.
TEST(SettingsModelLock, AClickAgainstAHungWriterWritesNothingAndSaysSo) {
    MessageBoxRecorder boxes;
    TempDrive drive;
    drive.Write("ActionConfig", camera);
    SettingsModel model(std::make_shared<ActionConfigFile>(), ".");
    model.Load();
    const platform::CameraWriteLock hung(drive.Path());
    ASSERT_TRUE(hung.Held()) << hung.Error();

    model.Choose("photo-resolution", 2);

    EXPECT_EQ(drive.Read("ActionConfig"), camera);
    EXPECT_EQ(model.Value("photo-resolution"), 1);
    ASSERT_EQ(boxes.ShownBoxes().size(), 1u);
    EXPECT_NE(boxes.ShownBoxes()[0].text.find("not saved"), std::string::npos)
        << boxes.ShownBoxes()[0].text;
}

} // namespace
