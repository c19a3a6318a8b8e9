// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/Fonts.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

// One application object for every test of the firmware page and its transfers, with the
// skin's font mapping in place before the first window picks its font.
class QtEnvironment : public testing::Environment {
public:
    void SetUp() override {
        if (!std::getenv("QT_QPA_PLATFORM"))
            ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        // The firmware settings of whoever runs the tests stay out of them.
        configHome = std::make_unique<QTemporaryDir>();
        ::setenv("XDG_CONFIG_HOME", configHome->path().toLocal8Bit().constData(), 1);
        application = std::make_unique<QApplication>(argc, argv);
        platform::InstallFontSubstitutes();
    }
    void TearDown() override {
        application.reset();
        configHome.reset();
    }

private:
    int argc = 1;
    char programName[14] = "test-firmware";
    char* argv[2] = {programName, nullptr};
    std::unique_ptr<QApplication> application;
    std::unique_ptr<QTemporaryDir> configHome;
};

[[maybe_unused]] testing::Environment* const environment =
    testing::AddGlobalTestEnvironment(new QtEnvironment);

} // namespace
