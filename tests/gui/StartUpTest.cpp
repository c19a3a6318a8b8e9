#include "tests/gui/DriverSession.h"
#include "tests/gui/GuiIds.h"

#include <QJsonArray>

#include <gtest/gtest.h>

using namespace gui;

namespace {

TEST(GuiStartUp, ShowsTheGeneralPageWithItsTabChosenAndTheCameraLanguage) {
    GuiDrive drive("typical.ActionConfig");
    DriverSession program(drive);

    const QJsonObject state = program.state();

    ASSERT_FALSE(state["ended"].toBool());
    EXPECT_EQ(window(state, MainWindow)["title"].toString(), "Action");
    EXPECT_TRUE(window(state, SettingsHost)["visible"].toBool());
    EXPECT_TRUE(window(state, GeneralPage)["visible"].toBool());
    EXPECT_FALSE(window(state, PhotoPage)["visible"].toBool());
    EXPECT_FALSE(window(state, VideoPage)["visible"].toBool());
    EXPECT_EQ(control(state, SettingsHost, GeneralTab)["color"].toString(), "#009dc9");
    EXPECT_EQ(control(state, SettingsHost, PhotoTab)["color"].toString(), "#59564b");
    EXPECT_EQ(control(state, SettingsHost, VideoTab)["color"].toString(), "#59564b");
    const QJsonObject list = control(state, MainWindow, LanguageList);
    EXPECT_EQ(list["items"].toArray().size(), 9);
    EXPECT_EQ(list["selection"].toInt(), 0);
    EXPECT_EQ(list["text"].toString(), "English");
}

TEST(GuiStartUp, RewritesPhotoAndVideoRecordsAndMarksTheirValues) {
    GuiDrive drive("odd.ActionConfig");
    DriverSession program(drive);

    const QJsonObject state = program.state();

    EXPECT_EQ(record(drive.config(), 1, 1), "[1,1,2,3,1,0,0,0,0,0,0,0,0,0,]");
    EXPECT_EQ(record(drive.config(), 1, 2), "[1,2,2,1,0,0,0,0,0,0,0,0,0,0,]");
    EXPECT_EQ(record(drive.config(), 1, 3), "[1,3,2,1,1,3,30,11,53,8,15,0,2,1,]");
    EXPECT_EQ(faceOf(state, PhotoPage, Photo5MP), "chosen");
    EXPECT_EQ(faceOf(state, PhotoPage, Photo16MP), "plain");
    EXPECT_EQ(faceOf(state, PhotoPage, PhotoTimeLapse), "chosen");
    EXPECT_EQ(faceOf(state, PhotoPage, PhotoSingle), "plain");
    const QJsonObject intervals = control(state, PhotoPage, IntervalList);
    EXPECT_TRUE(intervals["visible"].toBool());
    EXPECT_EQ(intervals["selection"].toInt(), 0);
    EXPECT_EQ(intervals["text"].toString(), "5 sec");
    EXPECT_EQ(faceOf(state, VideoPage, Video960P), "chosen");
    EXPECT_EQ(faceOf(state, VideoPage, Video1080P), "plain");
    EXPECT_EQ(faceOf(state, VideoPage, Video720P60), "chosen");
    EXPECT_EQ(faceOf(state, VideoPage, Video720P30), "plain");
    EXPECT_EQ(faceOf(state, GeneralPage, Ntsc), "chosen");
    EXPECT_EQ(faceOf(state, GeneralPage, Pal), "plain");
}

} // namespace
