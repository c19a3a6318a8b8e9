// SPDX-License-Identifier: GPL-3.0-or-later
// Two windows in one process, each on a camera of its own (as a switch to another camera makes
// them one after the other): what one does lands on its own camera only, never on the other nor
// in the working directory.

#include "app/MainWindow.h"
#include "i18n/LanguageFiles.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/TempDrive.h"

#include <QComboBox>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

const std::string cameraFile = "[1,1,1,1,1,0,0,0,0,0,0,0,0,0,]\r\n"
                               "[1,2,1,1,0,0,0,0,0,0,0,0,0,0,]\r\n"
                               "[1,3,1,1,1,1,17,5,54,13,45,30,1,1,]\r\n"
                               "[2,V1.00,ActionCamera.bin,0,0,0,0,0,0,0,0,0,0,0,]\r\n";

std::unique_ptr<MainWindow> OpenOn(const TempDrive& camera) {
    camera.Write("ActionConfig", cameraFile);
    ChooseLanguageAtStart(camera.Path(), settingsTemplateResource);
    auto window = std::make_unique<MainWindow>(camera.Path());
    WritePendingLanguageFiles();
    window->show();
    return window;
}

void Close(std::unique_ptr<MainWindow>& window) {
    window->End();
    window.reset();
}

TEST(TwoCameras, EachWindowWritesOnlyOnItsOwnCamera) {
    MessageBoxRecorder boxes;
    TempDrive first, second;
    const TempDrive workingDirectory; // made last: neither camera is the working directory

    std::unique_ptr<MainWindow> firstWindow = OpenOn(first);
    std::unique_ptr<MainWindow> secondWindow = OpenOn(second);
    const std::string firstSettings = first.Read("setting.ini");
    ASSERT_EQ(firstSettings, "[Setting]\r\nLanguage=English\r\n");
    ASSERT_EQ(second.Read("setting.ini"), firstSettings);

    QComboBox* list = secondWindow->LanguageList();
    list->setCurrentIndex(1);
    emit list->activated(1);

    EXPECT_EQ(second.Read("setting.ini"), "[Setting]\r\nLanguage=French\r\n");
    EXPECT_NE(second.Read("ActionConfig").find("[1,3,1,1,1,1,17,5,54,13,45,30,1,2,]"),
              std::string::npos);
    EXPECT_EQ(first.Read("setting.ini"), firstSettings);
    EXPECT_EQ(first.Read("ActionConfig"), cameraFile);
    for (const char* name : {"ActionConfig", "setting.ini", "Language"})
        EXPECT_FALSE(workingDirectory.Exists(name)) << name;

    // The first window, still open, stores its own choice on its own camera.
    Close(secondWindow);
    const std::string secondConfig = second.Read("ActionConfig");
    QComboBox* firstList = firstWindow->LanguageList();
    firstList->setCurrentIndex(2);
    emit firstList->activated(2);

    EXPECT_EQ(first.Read("setting.ini"), "[Setting]\r\nLanguage=German\r\n");
    EXPECT_NE(first.Read("ActionConfig").find("[1,3,1,1,1,1,17,5,54,13,45,30,1,3,]"),
              std::string::npos);
    EXPECT_EQ(second.Read("setting.ini"), "[Setting]\r\nLanguage=French\r\n");
    EXPECT_EQ(second.Read("ActionConfig"), secondConfig);
    Close(firstWindow);
}

} // namespace
