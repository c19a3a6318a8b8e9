// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/Fonts.h"
#include "widgets/AccessibleControls.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

namespace {

// One application object for every widget test of this program, with the skin's font mapping
// in place before the first window picks its font.
class QtEnvironment : public testing::Environment {
public:
    void SetUp() override {
        application = std::make_unique<QApplication>(argc, argv);
        platform::InstallFontSubstitutes();
        InstallAccessibleControls();
        InstallAccessibleControls();
    }
    void TearDown() override { application.reset(); }

private:
    int argc = 1;
    char programName[13] = "test-widgets";
    char* argv[2] = {programName, nullptr};
    std::unique_ptr<QApplication> application;
};

[[maybe_unused]] testing::Environment* const environment =
    testing::AddGlobalTestEnvironment(new QtEnvironment);

} // namespace
