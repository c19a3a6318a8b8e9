// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's main window, with its pages, opened in-process on a camera drive.

#include "app/MainWindow.h"
#include "i18n/LanguageFiles.h"
#include "i18n/ProgramTexts.h"
#include "platform/forms/Form.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/TempDrive.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace pagestest {

inline const std::string typicalCamera = "[1,1,1,1,1,0,0,0,0,0,0,0,0,0,]\r\n"
                                         "[1,2,1,1,0,0,0,0,0,0,0,0,0,0,]\r\n"
                                         "[1,3,1,1,1,1,17,5,54,13,45,30,1,1,]\r\n";

// The form of the window of template `number` made last; nullptr when there is none.
inline platform::Form* FormOfTemplate(int number) {
    platform::Form* found = nullptr;
    for (platform::Form* form : platform::Form::Live())
        if (form->Table().number == number)
            found = form;
    return found;
}

class MainWindowTest : public testing::Test {
protected:
    void OpenMainWindow(const std::string& camera = typicalCamera) {
        drive.Write("ActionConfig", camera);
        InitLanguage(".", "");
        main = std::make_unique<MainWindow>(".");
        main->show();
    }

    MessageBoxRecorder boxes;
    TempDrive drive;
    std::unique_ptr<MainWindow> main;
};

} // namespace pagestest
