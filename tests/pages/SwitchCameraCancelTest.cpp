// SPDX-License-Identifier: GPL-3.0-or-later
// Asked to switch to another camera (Ctrl+O's chooser, or a later start naming another camera),
// the user says no: the window stays open on its camera, shows it as before and touches neither.

#include "app/CameraChooser.h"
#include "tests/pages/MainWindowFixture.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

namespace pagestest {
namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Another camera's folder, beside the one the window shows (which stays the working directory).
class OtherCamera {
public:
    OtherCamera() {
        std::string pattern = (fs::temp_directory_path() / "other-camera-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            path = pattern;
        std::ofstream(path / "ActionConfig", std::ios::binary) << typicalCamera;
    }
    ~OtherCamera() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    OtherCamera(const OtherCamera&) = delete;
    OtherCamera& operator=(const OtherCamera&) = delete;
    fs::path path;
};

// Every entry below `folder` with its bytes and the time of its last change.
std::map<std::string, std::string> Entries(const fs::path& folder) {
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        struct stat info {};
        ::lstat(entry.path().c_str(), &info);
        entries[fs::relative(entry.path(), folder).string()] =
            std::to_string(info.st_mtim.tv_sec) + "." + std::to_string(info.st_mtim.tv_nsec) +
            (entry.is_regular_file() ? " " + Bytes(entry.path()) : "/");
    }
    return entries;
}

// Acts on the question once it is up, from inside its own event loop; `answered` tells that it
// came at all. The looking ends with `owner`, so a question that never comes outlives no test.
void WhenQuestionShows(QObject& owner, const std::function<void(QWidget&)>& answer,
                       bool& answered) {
    QTimer::singleShot(20, &owner, [&owner, answer, &answered] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            answered = true;
            answer(*modal);
        } else {
            WhenQuestionShows(owner, answer, answered);
        }
    });
}

void PressCancel(QWidget& question) {
    if (auto* chooser = dynamic_cast<CameraChooser*>(&question)) {
        chooser->QuitButton()->click();
    } else if (auto* box = dynamic_cast<QMessageBox*>(&question)) {
        box->button(QMessageBox::Cancel)->click();
    } else {
        ADD_FAILURE() << "another window asked: " << question.metaObject()->className();
        question.close();
    }
}

void PressEscape(QWidget& question) {
    QTest::keyClick(&question, Qt::Key_Escape);
}

struct Refusal {
    const char* name;
    // Asks the window to switch to `other`.
    void (*ask)(MainWindow& window, const fs::path& other);
    void (*answer)(QWidget& question);
};

void PrintTo(const Refusal& refusal, std::ostream* out) {
    *out << refusal.name;
}

void OpenChooser(MainWindow& window, const fs::path&) {
    QApplication::setActiveWindow(&window);
    QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
}

void StartAgainOn(MainWindow& window, const fs::path& other) {
    window.TakeLaterStart(other);
}

class SwitchCameraRefused : public MainWindowTest, public testing::WithParamInterface<Refusal> {};

TEST_P(SwitchCameraRefused, KeepsTheWindowOnItsCameraAndTouchesNeither) {
    const OtherCamera other;
    ASSERT_TRUE(fs::exists(other.path / "ActionConfig"));
    OpenMainWindow();
    QApplication::processEvents();
    const QString title = main->windowTitle();
    const auto camera = Entries(drive.Path());
    const auto otherCamera = Entries(other.path);
    bool asked = false;
    WhenQuestionShows(*main, GetParam().answer, asked);

    GetParam().ask(*main, other.path);
    QApplication::processEvents();

    EXPECT_TRUE(asked) << "no question came";
    EXPECT_FALSE(main->NextCamera()) << "a camera to switch to was taken";
    EXPECT_TRUE(main->isVisible()) << "the window closed";
    EXPECT_EQ(main->windowTitle(), title);
    EXPECT_EQ(Entries(drive.Path()), camera);
    EXPECT_EQ(Entries(other.path), otherCamera);
    EXPECT_TRUE(boxes.ShownBoxes().empty()) << boxes.ShownBoxes().front().text;
}

INSTANTIATE_TEST_SUITE_P(Ways, SwitchCameraRefused,
                         testing::Values(Refusal{"chooserCancel", OpenChooser, PressCancel},
                                         Refusal{"chooserEscape", OpenChooser, PressEscape},
                                         Refusal{"laterStartCancel", StartAgainOn, PressCancel},
                                         Refusal{"laterStartEscape", StartAgainOn, PressEscape}),
                         [](const testing::TestParamInfo<Refusal>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace pagestest
