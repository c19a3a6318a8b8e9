// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CameraChoice.h"
#include "app/CameraChooser.h"
#include "app/WaitingWindow.h"
#include "tests/support/TempDrive.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

QApplication& application() {
    static int argc = 1;
    static char name[] = "test-app";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

void runEventsUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < timeoutMs)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
}

// Acts on the modal window once it is up, from inside its event loop.
void whenModalShows(const std::function<void(QWidget*)>& act) {
    QTimer::singleShot(50, [act] {
        if (QWidget* modal = QApplication::activeModalWidget())
            act(modal);
        else
            whenModalShows(act);
    });
}

const std::string config = "[1,1,1,1,1,0,0,0,0,0,0,0,0,0,]\r\n";

class CameraWindows : public testing::Test {
protected:
    CameraWindows() { application(); }

    void makeCamera(const std::string& name) const { drive.write(name + "/ActionConfig", config); }

    std::filesystem::path folder(const std::string& name) const { return drive.path() / name; }

    platform::VolumeLister mounted(std::vector<std::string> names) {
        return [this, names] {
            ++looks;
            std::vector<platform::MountedVolume> volumes;
            for (const std::string& name : names)
                volumes.push_back({folder(name), name, 1 << 20});
            return volumes;
        };
    }

    // Everything in the scratch tree, to show that choosing a camera writes nothing.
    std::vector<std::filesystem::path> allFiles() const {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(drive.path()))
            files.push_back(entry.path().lexically_relative(drive.path()));
        std::sort(files.begin(), files.end());
        return files;
    }

    TempDrive drive;
    int looks = 0;
};

struct DescribeCase {
    const char* name;
    platform::MountedVolume camera;
    std::vector<QString> shown;
    std::vector<QString> notShown;
};

void PrintTo(const DescribeCase& c, std::ostream* out) {
    *out << c.name;
}

class ChooserLine : public testing::TestWithParam<DescribeCase> {};

TEST_P(ChooserLine, NamesLabelMountPointAndFreeSpace) {
    const QString line = CameraChooser::Describe(GetParam().camera);
    for (const QString& part : GetParam().shown)
        EXPECT_TRUE(line.contains(part)) << line.toStdString() << " lacks " << part.toStdString();
    for (const QString& part : GetParam().notShown)
        EXPECT_FALSE(line.contains(part)) << line.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChooserLine,
    testing::Values(DescribeCase{"labelled",
                                 {"/media/anna/ACTIONCAM", "ACTIONCAM", 3LL << 30},
                                 {"ACTIONCAM \u2014 /media/anna/ACTIONCAM", "3.00 GiB free"},
                                 {}},
                    DescribeCase{"unlabelled",
                                 {"/run/media/anna/1234-ABCD", "", 512LL << 20},
                                 {"Camera \u2014 /run/media/anna/1234-ABCD", "512.00 MiB free"},
                                 {}},
                    DescribeCase{"freeSpaceUnknown",
                                 {"/media/anna/CAM", "CAM", -1},
                                 {"/media/anna/CAM"},
                                 {"free"}}),
    [](const testing::TestParamInfo<DescribeCase>& info) { return std::string(info.param.name); });

TEST_F(CameraWindows, ChooserOpensTheCameraPicked) {
    CameraChooser chooser({{"/media/a/ONE", "ONE", 1}, {"/media/a/TWO", "TWO", 2}});
    ASSERT_EQ(chooser.CameraList()->count(), 2);
    EXPECT_TRUE(chooser.CameraList()->item(0)->text().startsWith("ONE"));

    chooser.CameraList()->setCurrentRow(1);
    chooser.OpenButton()->click();

    ASSERT_TRUE(chooser.ChosenCamera());
    EXPECT_EQ(chooser.ChosenCamera()->root, "/media/a/TWO");
}

TEST_F(CameraWindows, ChooserQuitChoosesNothing) {
    CameraChooser chooser({{"/media/a/ONE", "ONE", 1}, {"/media/a/TWO", "TWO", 2}});
    chooser.QuitButton()->click();
    EXPECT_FALSE(chooser.ChosenCamera());
}

TEST_F(CameraWindows, WaitingWindowOpensTheCameraOnceMounted) {
    WaitingWindow waiting(mounted({"stick", "camera"}), 20);
    waiting.show();
    runEventsUntil([this] { return looks >= 3; }, 5000);
    ASSERT_TRUE(waiting.isVisible());

    makeCamera("camera");
    runEventsUntil([&waiting] { return !waiting.isVisible(); }, 5000);

    EXPECT_EQ(waiting.result(), QDialog::Accepted);
    ASSERT_EQ(waiting.FoundCameras().size(), 1u);
    EXPECT_EQ(waiting.FoundCameras().front().root, folder("camera"));
}

TEST_F(CameraWindows, QuitEndsTheWaitAndTheLooking) {
    WaitingWindow waiting(mounted({"stick"}), 20);
    waiting.show();
    runEventsUntil([this] { return looks >= 2; }, 5000);

    waiting.QuitButton()->click();
    const int looksAtQuit = looks;
    runEventsUntil([] { return false; }, 200);

    EXPECT_EQ(waiting.result(), QDialog::Rejected);
    EXPECT_EQ(looks, looksAtQuit);
}

TEST_F(CameraWindows, FolderGivenThatIsNoCameraIsAnErrorWithoutAnyWindow) {
    drive.write("stick/notes.txt", "x");
    const CameraChoice choice =
        ChooseCamera(std::filesystem::path("stick"), drive.path(), mounted({}));
    EXPECT_FALSE(choice.folder);
    EXPECT_NE(choice.error.find(folder("stick").string()), std::string::npos) << choice.error;
}

TEST_F(CameraWindows, OneMountedCameraOpensWithoutAsking) {
    makeCamera("camera");
    drive.write("start/.keep", "");
    const auto before = allFiles();

    const CameraChoice choice = ChooseCamera(std::nullopt, folder("start"), mounted({"camera"}));

    EXPECT_EQ(choice.folder, folder("camera"));
    EXPECT_EQ(allFiles(), before);
}

TEST_F(CameraWindows, SeveralMountedCamerasAreOfferedInTheChooser) {
    makeCamera("first");
    makeCamera("second");
    whenModalShows([](QWidget* modal) {
        auto* chooser = dynamic_cast<CameraChooser*>(modal);
        ASSERT_NE(chooser, nullptr);
        chooser->CameraList()->setCurrentRow(1);
        chooser->OpenButton()->click();
    });

    const CameraChoice choice =
        ChooseCamera(std::nullopt, drive.path(), mounted({"first", "second"}));

    EXPECT_EQ(choice.folder, folder("second"));
}

TEST_F(CameraWindows, CameraPluggedInWhileWaitingIsOpened) {
    drive.write("start/.keep", "");
    whenModalShows([this](QWidget* modal) {
        ASSERT_NE(dynamic_cast<WaitingWindow*>(modal), nullptr);
        makeCamera("camera");
    });

    const CameraChoice choice = ChooseCamera(std::nullopt, folder("start"), mounted({"camera"}));

    EXPECT_EQ(choice.folder, folder("camera"));
    EXPECT_EQ(allFiles(), (std::vector<std::filesystem::path>{"camera", "camera/ActionConfig",
                                                              "start", "start/.keep"}));
}

TEST_F(CameraWindows, QuitWhileWaitingOpensNothing) {
    whenModalShows([](QWidget* modal) {
        auto* waiting = dynamic_cast<WaitingWindow*>(modal);
        ASSERT_NE(waiting, nullptr);
        waiting->QuitButton()->click();
    });

    const CameraChoice choice = ChooseCamera(std::nullopt, drive.path(), mounted({}));

    EXPECT_FALSE(choice.folder);
    EXPECT_EQ(choice.error, "");
}

} // namespace
