// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/dialogs/GeneralPageTable.h"
#include "resources/dialogs/MainWindowTable.h"
#include "resources/dialogs/PhotoPageTable.h"
#include "resources/dialogs/SettingsHostTable.h"
#include "resources/dialogs/VideoPageTable.h"
#include "tests/gui/DriverSession.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Checks the first state a user meets: the General page alone is visible, its tab alone has the
// highlight colour, and the language list stands on the camera's language.
TEST(GuiStartUp, ShowsTheGeneralPageWithItsTabChosenAndTheCameraLanguage) {
    GuiDrive drive("typical.ActionConfig");
    DriverSession program(drive);

    const QJsonObject state = program.State();

    ASSERT_FALSE(state["ended"].toBool());
    // The title names the camera: this drive has no label, so its folder's name.
    EXPECT_EQ(Window(state, dialogs::MainWindow::Number)["title"].toString(),
              QString::fromStdString(drive.Root().filename().string()) +
                  QStringLiteral(" \u2014 Action"));
    EXPECT_TRUE(Window(state, dialogs::SettingsHost::Number)["visible"].toBool());
    EXPECT_TRUE(Window(state, dialogs::GeneralPage::Number)["visible"].toBool());
    // The other two pages are in the state although hidden, so their controls can be checked
    // without opening them, as the next test does.
    EXPECT_FALSE(Window(state, dialogs::PhotoPage::Number)["visible"].toBool());
    EXPECT_FALSE(Window(state, dialogs::VideoPage::Number)["visible"].toBool());
    EXPECT_EQ(
        Control(state, dialogs::SettingsHost::Number, dialogs::SettingsHost::GeneralTab)["color"]
            .toString(),
        "#009dc9");
    EXPECT_EQ(
        Control(state, dialogs::SettingsHost::Number, dialogs::SettingsHost::PhotoTab)["color"]
            .toString(),
        "#8c8878");
    EXPECT_EQ(
        Control(state, dialogs::SettingsHost::Number, dialogs::SettingsHost::VideoTab)["color"]
            .toString(),
        "#8c8878");
    const QJsonObject list =
        Control(state, dialogs::MainWindow::Number, dialogs::MainWindow::LanguageList);
    // The list has a fixed set of nine languages, with English at index 0. Other tests select by
    // index, so a new entry in the middle would shift what they choose.
    EXPECT_EQ(list["items"].toArray().size(), 9);
    EXPECT_EQ(list["selection"].toInt(), 0);
    EXPECT_EQ(list["text"].toString(), "English");
}

// Compares the card with the pages after a start without any click, so each mark below has to come
// from a stored number.
TEST(GuiStartUp, RewritesPhotoAndVideoRecordsAndMarksTheirValues) {
    GuiDrive drive("odd.ActionConfig");
    DriverSession program(drive);

    const QJsonObject state = program.State();

    // The third number, 2, is 5MP, the fourth, 3, is time lapse, and the fifth, 1, is the first
    // interval, index 0 or "5 sec".
    EXPECT_EQ(Record(drive.Config(), 1, 1), "[1,1,2,3,1,0,0,0,0,0,0,0,0,0,]");
    // The third number, 2, is 960P and the fourth, 1, is 720P60, which are the two buttons
    // expected to be chosen below.
    EXPECT_EQ(Record(drive.Config(), 1, 2), "[1,2,2,1,0,0,0,0,0,0,0,0,0,0,]");
    EXPECT_EQ(Record(drive.Config(), 1, 3), "[1,3,2,1,1,3,30,11,53,8,15,0,2,1,]");
    EXPECT_EQ(FaceOf(state, dialogs::PhotoPage::Number, dialogs::PhotoPage::Resolution5MP),
              "chosen");
    EXPECT_EQ(FaceOf(state, dialogs::PhotoPage::Number, dialogs::PhotoPage::Resolution16MP),
              "plain");
    EXPECT_EQ(FaceOf(state, dialogs::PhotoPage::Number, dialogs::PhotoPage::TimeLapse), "chosen");
    EXPECT_EQ(FaceOf(state, dialogs::PhotoPage::Number, dialogs::PhotoPage::Single), "plain");
    const QJsonObject intervals =
        Control(state, dialogs::PhotoPage::Number, dialogs::PhotoPage::IntervalList);
    // A control's own flag is meant here: it is true for time lapse mode even though the Photo
    // page itself is still hidden.
    EXPECT_TRUE(intervals["visible"].toBool());
    EXPECT_EQ(intervals["selection"].toInt(), 0);
    EXPECT_EQ(intervals["text"].toString(), "5 sec");
    EXPECT_EQ(FaceOf(state, dialogs::VideoPage::Number, dialogs::VideoPage::Fhd960P), "chosen");
    EXPECT_EQ(FaceOf(state, dialogs::VideoPage::Number, dialogs::VideoPage::Fhd1080P), "plain");
    EXPECT_EQ(FaceOf(state, dialogs::VideoPage::Number, dialogs::VideoPage::Hd720P60), "chosen");
    EXPECT_EQ(FaceOf(state, dialogs::VideoPage::Number, dialogs::VideoPage::Hd720P30), "plain");
    EXPECT_EQ(FaceOf(state, dialogs::GeneralPage::Number, dialogs::GeneralPage::Ntsc), "chosen");
    EXPECT_EQ(FaceOf(state, dialogs::GeneralPage::Number, dialogs::GeneralPage::Pal), "plain");
}

// The header picture is decoded after the first paint, so that a start needs no image plug-in;
// it still shows in its place, one pixel at (20, 7), in the colour of its GIF.
TEST(GuiStartUp, ShowsTheHeaderPictureOnceTheWindowHasPainted) {
    QFile gif(ARTWORK_DIR "/ttc-262.gif");
    ASSERT_TRUE(gif.open(QIODevice::ReadOnly));
    // Brought to plain 32-bit RGB, so that the pixel is read as a colour and not through the
    // palette of the GIF.
    const QImage expected = QImage::fromData(gif.readAll()).convertToFormat(QImage::Format_RGB32);
    // Makes sure that pixel (0, 0), used below, is the whole picture.
    ASSERT_EQ(expected.size(), QSize(1, 1));

    GuiDrive drive("typical.ActionConfig");
    DriverSession program(drive);
    const std::filesystem::path shot = drive.Runtime() / "main.png";
    // The first grab paints the window; the picture comes with the next turn of its events.
    ASSERT_EQ(program.Send("grab MainWindow " + shot.string()), "ok");
    // Writes over the first grab, so the file read below holds only the later view.
    ASSERT_EQ(program.Send("grab MainWindow " + shot.string()), "ok");
    const QImage window(QString::fromStdString(shot.string()));
    // A failed load gives a null image, which has no pixels to read, so the test has to stop here.
    ASSERT_FALSE(window.isNull());
    // The names have the form #rrggbb, which leaves alpha out of the comparison and makes a
    // failure readable.
    EXPECT_EQ(QColor(window.pixel(20, 7)).name(), QColor(expected.pixel(0, 0)).name());
}

} // namespace
