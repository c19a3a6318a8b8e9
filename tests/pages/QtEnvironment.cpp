// SPDX-License-Identifier: GPL-3.0-or-later
// One QApplication for every test of the pages, on the offscreen platform, with the time zone
// the expected values are worked out in (CTest sets both; a direct run gets them here).

#include "platform/desktop/Fonts.h"
#include "widgets/AccessibleControls.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>

namespace {

class QtEnvironment : public testing::Environment {
public:
    void SetUp() override {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        ::setenv("TZ", "Europe/Berlin", 1);
        ::tzset();
        application = std::make_unique<QApplication>(argc, argv);
        platform::InstallFontSubstitutes();
        InstallAccessibleControls();
        InstallAccessibleControls();
    }
    void TearDown() override { application.reset(); }

private:
    int argc = 1;
    char name[11] = "test-pages";
    char* argv[2] = {name, nullptr};
    std::unique_ptr<QApplication> application;
};

[[maybe_unused]] testing::Environment* const environment =
    testing::AddGlobalTestEnvironment(new QtEnvironment);

} // namespace
