// SPDX-License-Identifier: GPL-3.0-or-later
// The setting catalogue names the windows' controls: each name must be a control of that window
// with the same text key, or the window and the command line would disagree on a value.

#include "config/SettingCatalogue.h"
#include "platform/forms/DialogTemplate.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(SettingControls, EveryValueNamesAControlOfItsWindowWithItsTextKey) {
    for (const SettingKey& setting : AllSettingKeys()) {
        const platform::DialogTemplate* window = platform::FindDialogTemplate(setting.window);
        ASSERT_NE(window, nullptr) << setting.key << " " << setting.window;
        for (const SettingValue& value : setting.values) {
            const auto control = std::ranges::find(window->controls, value.control,
                                                   &platform::ControlTemplate::name);
            ASSERT_NE(control, window->controls.end()) << setting.key << " " << value.control;
            // The items of a list share its control, and their text keys are their own.
            const bool listItem = FindValueByControl(setting, value.control) == nullptr;
            EXPECT_EQ(control->textKey, listItem ? "" : value.textKey)
                << setting.key << " " << value.control;
        }
    }
}

TEST(SettingControls, EveryOptionButtonOfTheSettingPagesIsAValue) {
    for (const std::string_view page : {"PhotoPage", "VideoPage", "GeneralPage"}) {
        const platform::DialogTemplate* window = platform::FindDialogTemplate(page);
        ASSERT_NE(window, nullptr);
        for (const platform::ControlTemplate& control : window->controls) {
            if (control.role != platform::ControlRole::Option)
                continue;
            const bool named = std::ranges::any_of(AllSettingKeys(), [&](const SettingKey& s) {
                return s.window == page && FindValueByControl(s, control.name) != nullptr;
            });
            EXPECT_TRUE(named) << page << " " << control.name;
        }
    }
}

} // namespace
