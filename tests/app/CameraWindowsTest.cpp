// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CameraChoice.h"
#include "app/CameraChooser.h"
#include "app/WaitingWindow.h"
#include "tests/support/TempDrive.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

// Tests the camera chooser, the waiting window and ChooseCamera, which opens one of them when it
// can't settle on a camera by itself. Subfolders of a scratch drive stand in for mounted volumes,
// and a folder counts as a camera once MakeCamera has put an ActionConfig in it. The volume lister
// from Mounted counts its calls in `looks`, which the tests use to see the waiting window at work.
// ChooseCamera doesn't return while its window is open, so a test queues its clicks with
// WhenModalShows before calling it.
QApplication& Application() {
    // QApplication keeps using argc and argv for its whole life, so they are static like the
    // application itself.
    static int argc = 1;
    static char name[] = "test-app";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

// Running out of time isn't reported, so the caller has to check the outcome afterwards. A
// condition that already holds returns without processing any event.
void RunEventsUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < timeoutMs)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
}

// Acts on the modal window once it is up, from inside its event loop.
void WhenModalShows(const std::function<void(QWidget*)>& act) {
    // The timer fires only while an event loop runs, so this has to be called before the code that
    // opens the window. `act` is captured by value because the caller's temporary is gone by then.
    // If no modal window is up yet, another 50 ms wait is queued.
    QTimer::singleShot(50, [act] {
        if (QWidget* modal = QApplication::activeModalWidget())
            act(modal);
        else
            WhenModalShows(act);
    });
}

const std::string config = "[1,1,1,1,1,0,0,0,0,0,0,0,0,0,]\r\n";

class CameraWindows : public testing::Test {
protected:
    // Qt can't build a widget without a QApplication, so it is made before any test body runs.
    CameraWindows() { Application(); }

    void MakeCamera(const std::string& name) const { drive.Write(name + "/ActionConfig", config); }

    std::filesystem::path Folder(const std::string& name) const { return drive.Path() / name; }

    // Reports the same names on each call, whether or not their folders exist or hold a camera. A
    // test can therefore list a volume first and turn it into a camera later. The lister captures
    // the fixture, so it must not outlive the test.
    platform::VolumeLister Mounted(std::vector<std::string> names) {
        return [this, names] {
            ++looks;
            std::vector<platform::MountedVolume> volumes;
            for (const std::string& name : names)
                volumes.push_back({Folder(name), name, 1 << 20});
            return volumes;
        };
    }

    // Everything in the scratch tree, to show that choosing a camera writes nothing.
    std::vector<std::filesystem::path> AllFiles() const {
        // Folders are listed as well as files, but contents are not compared. Paths are relative
        // to the drive, so expected lists needn't know where the scratch folder lies.
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(drive.Path()))
            files.push_back(entry.path().lexically_relative(drive.Path()));
        // Directory iteration has no fixed order; sorting makes two listings comparable.
        std::sort(files.begin(), files.end());
        return files;
    }

    TempDrive drive;
    // How often a lister from Mounted was called, over all the listers of one test.
    int looks = 0;
};

struct DescribeCase {
    const char* name;
    platform::MountedVolume camera;
    std::vector<QString> shown;
    std::vector<QString> notShown;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes.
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

// 3LL << 30 is 3221225472 bytes, shown as 3.00 GiB; it needs the LL because the value doesn't fit
// a 32-bit int. 512LL << 20 stays below one GiB and is shown in MiB. An empty label becomes
// "Camera", and a free space of -1 leaves the word "free" out altogether.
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

    // The second row is picked, so a chooser that simply returned its first camera would fail.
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
    WaitingWindow waiting(Mounted({"stick", "camera"}), 20);
    waiting.show();
    // Three looks without a camera show that the window goes on looking and stays open when
    // volumes are mounted but none of them is a camera.
    RunEventsUntil([this] { return looks >= 3; }, 5000);
    ASSERT_TRUE(waiting.isVisible());

    // The lister has named "camera" from the start; what changes now is only that its folder holds
    // an ActionConfig.
    MakeCamera("camera");
    RunEventsUntil([&waiting] { return !waiting.isVisible(); }, 5000);

    // This also catches a wait that timed out above, as the window would not have been accepted.
    EXPECT_EQ(waiting.result(), QDialog::Accepted);
    ASSERT_EQ(waiting.FoundCameras().size(), 1u);
    EXPECT_EQ(waiting.FoundCameras().front().root, Folder("camera"));
}

TEST_F(CameraWindows, QuitEndsTheWaitAndTheLooking) {
    WaitingWindow waiting(Mounted({"stick"}), 20);
    waiting.show();
    // Two looks prove that the repeated looking is under way before Quit is pressed.
    RunEventsUntil([this] { return looks >= 2; }, 5000);

    waiting.QuitButton()->click();
    const int looksAtQuit = looks;
    // The condition never holds, so events run for the full 200 ms. With an interval of 20, a
    // timer still running would raise the count in that time.
    RunEventsUntil([] { return false; }, 200);

    EXPECT_EQ(waiting.result(), QDialog::Rejected);
    EXPECT_EQ(looks, looksAtQuit);
}

// The desktop's language, as the session sets it; what the machine had is put back after.
class DesktopLanguageSetting : public CameraWindows {
protected:
    // The variables that can decide the language of messages. They are cleared together, so that
    // only the one a test sets counts.
    static constexpr const char* names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

    DesktopLanguageSetting() {
        for (const char* name : names) {
            const char* value = std::getenv(name);
            // The value is copied before unsetenv, which may invalidate the pointer from getenv.
            // An empty optional marks a variable that wasn't set, as distinct from one set to an
            // empty string.
            saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            ::unsetenv(name);
        }
    }
    // Runs after a failed assertion too, so a failing test doesn't pass its language on to the
    // next one.
    ~DesktopLanguageSetting() override {
        for (const auto& [name, value] : saved)
            value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
    }

    std::vector<std::pair<const char*, std::optional<std::string>>> saved;
};

struct WaitingCase {
    const char* name;
    const char* variable;
    const char* locale;
    const char* heading;
    const char* quit;
};

// The fixture already derives from testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class WaitingWindowLanguage : public DesktopLanguageSetting,
                              public testing::WithParamInterface<WaitingCase> {};

TEST_P(WaitingWindowLanguage, SpeaksTheDesktopsLanguage) {
    ::setenv(GetParam().variable, GetParam().locale, 1);
    // Built only after the variable is set, since its texts are read without the window ever being
    // shown.
    WaitingWindow waiting(Mounted({}), 60000);
    std::vector<QString> texts;
    for (const QLabel* label : waiting.findChildren<QLabel*>())
        texts.push_back(label->text());
    // Stops the test before texts[0] is read from a list that might be empty. The heading is
    // expected to be the first label.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].toStdString(), GetParam().heading);
    EXPECT_EQ(waiting.QuitButton()->text().toStdString(), GetParam().quit);
}

// Each case sets a single variable. Portuguese stands for a language without texts of its own,
// where the window has to fall back to English.
INSTANTIATE_TEST_SUITE_P(Desktops, WaitingWindowLanguage,
                         testing::Values(WaitingCase{"German", "LANG", "de_DE.UTF-8",
                                                     "Schließen Sie Ihre Kamera an", "Beenden"},
                                         WaitingCase{"Japanese", "LC_MESSAGES", "ja_JP.UTF-8",
                                                     "カメラを接続してください", "終了"},
                                         WaitingCase{"PortugueseFallsBackToEnglish", "LANG",
                                                     "pt_BR.UTF-8", "Connect your camera", "Quit"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Covers the number format as well as the words: 3LL << 30 bytes reads "3,00 Gio" with a decimal
// comma, and the camera without a label gets the translated "Caméra".
TEST_F(DesktopLanguageSetting, ChooserSpeaksTheDesktopsLanguage) {
    ::setenv("LC_ALL", "fr_FR.UTF-8", 1);
    CameraChooser chooser({{"/media/a/ONE", "", 3LL << 30}, {"/media/a/TWO", "TWO", -1}});
    EXPECT_EQ(chooser.OpenButton()->text(), QString::fromUtf8("Ouvrir"));
    EXPECT_EQ(chooser.QuitButton()->text(), QString::fromUtf8("Quitter"));
    EXPECT_EQ(chooser.CameraList()->item(0)->text().toStdString(),
              "Caméra \u2014 /media/a/ONE \u2014 3,00 Gio libres");
    const QLabel* question = chooser.findChild<QLabel*>();
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(question->text().startsWith(QString::fromUtf8("Plusieurs caméras")));
}

// The relative "stick" is resolved against the folder passed second, so the error has to name the
// full path. No action is queued for a modal window: if one opened, the call would not return.
TEST_F(CameraWindows, FolderGivenThatIsNoCameraIsAnErrorWithoutAnyWindow) {
    drive.Write("stick/notes.txt", "x");
    const CameraChoice choice =
        ChooseCamera(std::filesystem::path("stick"), drive.Path(), Mounted({}));
    EXPECT_FALSE(choice.folder);
    EXPECT_NE(choice.error.find(Folder("stick").string()), std::string::npos) << choice.error;
}

TEST_F(CameraWindows, OneMountedCameraOpensWithoutAsking) {
    MakeCamera("camera");
    // Gives the start folder something to exist for without making it a camera, so the camera must
    // come from the mounted volumes.
    drive.Write("start/.keep", "");
    const auto before = AllFiles();

    const CameraChoice choice = ChooseCamera(std::nullopt, Folder("start"), Mounted({"camera"}));

    EXPECT_EQ(choice.folder, Folder("camera"));
    EXPECT_EQ(AllFiles(), before);
}

// The scratch drive itself holds no ActionConfig, so the start folder doesn't settle the choice
// and both volumes are offered. Row 1 is "second", as the lister names it after "first".
TEST_F(CameraWindows, SeveralMountedCamerasAreOfferedInTheChooser) {
    MakeCamera("first");
    MakeCamera("second");
    WhenModalShows([](QWidget* modal) {
        auto* chooser = dynamic_cast<CameraChooser*>(modal);
        ASSERT_NE(chooser, nullptr);
        chooser->CameraList()->setCurrentRow(1);
        chooser->OpenButton()->click();
    });

    const CameraChoice choice =
        ChooseCamera(std::nullopt, drive.Path(), Mounted({"first", "second"}));

    EXPECT_EQ(choice.folder, Folder("second"));
}

// At the first look "camera" is listed but has no ActionConfig, so ChooseCamera opens the waiting
// window. The queued action then creates the file from inside that window's event loop, and a
// later look finds it.
TEST_F(CameraWindows, CameraPluggedInWhileWaitingIsOpened) {
    drive.Write("start/.keep", "");
    WhenModalShows([this](QWidget* modal) {
        ASSERT_NE(dynamic_cast<WaitingWindow*>(modal), nullptr);
        MakeCamera("camera");
    });

    const CameraChoice choice = ChooseCamera(std::nullopt, Folder("start"), Mounted({"camera"}));

    EXPECT_EQ(choice.folder, Folder("camera"));
    // The whole tree is spelled out: it holds what the test wrote and nothing else.
    EXPECT_EQ(AllFiles(), (std::vector<std::filesystem::path>{"camera", "camera/ActionConfig",
                                                              "start", "start/.keep"}));
}

TEST_F(CameraWindows, QuitWhileWaitingOpensNothing) {
    WhenModalShows([](QWidget* modal) {
        auto* waiting = dynamic_cast<WaitingWindow*>(modal);
        ASSERT_NE(waiting, nullptr);
        waiting->QuitButton()->click();
    });

    const CameraChoice choice = ChooseCamera(std::nullopt, drive.Path(), Mounted({}));

    // Quitting gives neither a folder nor an error, which sets it apart from a folder that is no
    // camera.
    EXPECT_FALSE(choice.folder);
    EXPECT_EQ(choice.error, "");
}

} // namespace
