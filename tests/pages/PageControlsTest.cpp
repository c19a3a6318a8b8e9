// SPDX-License-Identifier: GPL-3.0-or-later
// What the settings pages and questions make of their tables' rows: every push button skinned,
// the hover button plain, every list one that takes a value only when confirmed.
#include "pages/PageLook.h"
#include "platform/forms/Form.h"
#include "resources/dialogs/DateTimeSetTable.h"
#include "resources/dialogs/GeneralPageTable.h"
#include "resources/dialogs/ImportDialogTable.h"
#include "resources/dialogs/PhotoPageTable.h"
#include "resources/dialogs/ResetQuestionTable.h"
#include "resources/dialogs/SettingsHostTable.h"
#include "resources/dialogs/VideoPageTable.h"
#include "widgets/ConfirmedList.h"
#include "widgets/PlainButton.h"

#include <gtest/gtest.h>

using platform::ControlKind;

namespace {

// One case of the suite. The name ends up in the test's name, so it may hold only letters, digits
// and underscores; the table is pointed at, not owned, and has to outlive the tests.
struct TableCase {
    const char* name;
    const platform::DialogTemplate* table;
};

const TableCase tableCases[] = {
    {"PhotoPage", &dialogs::PhotoPage::Template},
    {"VideoPage", &dialogs::VideoPage::Template},
    {"SettingsHost", &dialogs::SettingsHost::Template},
    {"GeneralPage", &dialogs::GeneralPage::Template},
    {"ResetQuestion", &dialogs::ResetQuestion::Template},
    {"ImportDialog", &dialogs::ImportDialog::Template},
    {"DateTimeSet", &dialogs::DateTimeSet::Template},
};

// GoogleTest finds this by the argument's namespace and prints the table's name in a failure
// instead of the struct's raw bytes.
void PrintTo(const TableCase& table, std::ostream* out) {
    *out << table.name;
}

class PageControls : public testing::TestWithParam<TableCase> {};

TEST_P(PageControls, EachRowGetsTheWidgetItsKindAsksForOnAPage) {
    QWidget window;
    // Declared ahead of the form that refers to it, so it is destroyed after the form.
    const platform::Form form(window, *GetParam().table, SkinnedControls(window));
    for (const platform::ControlTemplate& row : GetParam().table->controls) {
        QWidget* control = form.Control(row.name);
        // A dynamic_cast of null gives null, so without this stop a missing control would pass the
        // default case below.
        ASSERT_NE(control, nullptr) << row.name;
        const bool plain = dynamic_cast<PlainButton*>(control) != nullptr;
        switch (row.kind) {
        case ControlKind::PushButton:
        case ControlKind::DefaultPushButton:
            // The second half keeps a plain button from passing as a skinned one.
            EXPECT_TRUE(dynamic_cast<SkinnedButton*>(control) && !plain) << row.name;
            break;
        case ControlKind::PlainPushButton:
            EXPECT_TRUE(plain) << row.name;
            break;
        case ControlKind::ComboBox:
            EXPECT_NE(dynamic_cast<ConfirmedList*>(control), nullptr) << row.name;
            break;
        // Any other kind is checked only for not having become a skinned button.
        default:
            EXPECT_EQ(dynamic_cast<SkinnedButton*>(control), nullptr) << row.name;
        }
    }
}

// The name function gives readable names, such as
// Tables/PageControls.EachRowGetsTheWidgetItsKindAsksForOnAPage/PhotoPage.
INSTANTIATE_TEST_SUITE_P(Tables, PageControls, testing::ValuesIn(tableCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
