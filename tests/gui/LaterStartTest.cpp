// SPDX-License-Identifier: GPL-3.0-or-later
// The program started again while a copy runs (from the menu, a terminal, or the desktop's
// offer for a plugged card): the later copy hands its camera to the running one and ends; the
// running window comes forward and, for another camera, asks whether to switch to it.

#include "resources/dialogs/MainWindowTable.h"
#include "tests/gui/DriverSession.h"
#include "tests/support/ProgramRun.h"

#include <QJsonArray>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

enum class Given { Nothing, TheRunningCamera, AnotherCamera, AnotherCamerasPictureFolder };

struct LaterStartCase {
    const char* name;
    Given given;
    bool offered; // the running window asks whether to switch
    const char* runningCamera = "typical.ActionConfig";
    const char* question = "Switch to that camera?"; // in the language the window shows
};

void PrintTo(const LaterStartCase& c, std::ostream* out) {
    *out << c.name;
}

class LaterStart : public testing::TestWithParam<LaterStartCase> {};

TEST_P(LaterStart, HandsItsCameraToTheRunningCopyAndEnds) {
    const LaterStartCase& c = GetParam();
    GuiDrive running(c.runningCamera);
    GuiDrive other("typical.ActionConfig");
    fs::create_directory(other.Root() / "DCIM");
    DriverSession first(running);
    ASSERT_FALSE(first.State()["ended"].toBool());

    // In the running copy's session: its runtime folder.
    std::vector<std::string> later{"/usr/bin/env", "XDG_RUNTIME_DIR=" + running.Runtime().string(),
                                   "QT_QPA_PLATFORM=offscreen", PROGRAM_PATH};
    if (c.given == Given::TheRunningCamera)
        later.push_back(running.Root().string());
    else if (c.given == Given::AnotherCamera)
        later.push_back(other.Root().string());
    else if (c.given == Given::AnotherCamerasPictureFolder)
        later.push_back((other.Root() / "DCIM").string());
    const auto run = RunProgram(later, 60s);

    ASSERT_TRUE(run) << "the later copy did not end";
    EXPECT_EQ(run->status, 0) << run->err;
    EXPECT_EQ(run->err.find("already running"), std::string::npos) << run->err;
    // The later copy wrote nothing on the camera it was given.
    EXPECT_FALSE(fs::exists(other.Root() / "setting.ini"));

    ASSERT_EQ(first.Send("wait 200"), "ok");
    const QJsonObject state = first.State();
    EXPECT_FALSE(state["ended"].toBool());
    const QJsonArray boxes = state["messageboxes"].toArray();
    if (!c.offered) {
        EXPECT_TRUE(boxes.isEmpty()) << boxes.first()["text"].toString().toStdString();
        return;
    }
    ASSERT_EQ(boxes.size(), 1);
    const QString text = boxes.first()["text"].toString();
    EXPECT_TRUE(text.contains(QString::fromStdString(other.Root().string() + " ")) ||
                text.contains(QString::fromStdString(other.Root().string() + ".")))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(QString::fromUtf8(c.question))) << text.toStdString();

    // Switch: the window closes its camera and opens the other one.
    ASSERT_EQ(first.Act("ok"), "ok");
    ASSERT_EQ(first.Send("wait 300"), "ok");
    const QString title = Window(first.State(), dialogs::MainWindow::Number)["title"].toString();
    EXPECT_TRUE(title.startsWith(QString::fromStdString(other.Root().filename().string())))
        << title.toStdString();
    EXPECT_TRUE(fs::exists(other.Root() / "setting.ini"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LaterStart,
    testing::Values(LaterStartCase{"nothingGiven", Given::Nothing, false},
                    LaterStartCase{"theRunningCamera", Given::TheRunningCamera, false},
                    LaterStartCase{"anotherCamera", Given::AnotherCamera, true},
                    LaterStartCase{"anotherCamerasPictureFolder",
                                   Given::AnotherCamerasPictureFolder, true},
                    LaterStartCase{"anotherCameraWhileGermanIsShown", Given::AnotherCamera, true,
                                   "german.ActionConfig", "Zu dieser Kamera wechseln?"}),
    [](const testing::TestParamInfo<LaterStartCase>& info) { return info.param.name; });

} // namespace
