// SPDX-License-Identifier: GPL-3.0-or-later
// Every window of the program by number and by name; the tables themselves live in one header
// per window.

#include "resources/dialogs/DateTimeSetTable.h"
#include "resources/dialogs/FirmwarePageTable.h"
#include "resources/dialogs/GeneralPageTable.h"
#include "resources/dialogs/ImportDialogTable.h"
#include "resources/dialogs/MainWindowTable.h"
#include "resources/dialogs/PhotoPageTable.h"
#include "resources/dialogs/ResetQuestionTable.h"
#include "resources/dialogs/SettingsHostTable.h"
#include "resources/dialogs/VeilTable.h"
#include "resources/dialogs/VideoPageTable.h"

#include <algorithm>

namespace platform {
namespace {

// Holds addresses of constants with static storage, so pointers handed out stay valid for the
// whole run. A new window must be added here to be found.
constexpr const DialogTemplate* templates[] = {
    &dialogs::MainWindow::Template,   &dialogs::FirmwarePage::Template,
    &dialogs::SettingsHost::Template, &dialogs::PhotoPage::Template,
    &dialogs::VideoPage::Template,    &dialogs::GeneralPage::Template,
    &dialogs::DateTimeSet::Template,  &dialogs::ResetQuestion::Template,
    &dialogs::Veil::Template,         &dialogs::ImportDialog::Template,
};

// Key is deduced from both arguments, so the value and the field must have exactly the same type.
// The search is linear and the first match wins, hence numbers and names should be unique across
// the table.
template <class Key> const DialogTemplate* FindBy(Key key, Key DialogTemplate::*field) {
    const auto found = std::find_if(std::begin(templates), std::end(templates),
                                    [&](const DialogTemplate* t) { return t->*field == key; });
    return found == std::end(templates) ? nullptr : *found;
}

} // namespace

const DialogTemplate* FindDialogTemplate(int number) {
    return FindBy(number, &DialogTemplate::number);
}

// The comparison is exact, including case; an unknown name gives nullptr.
const DialogTemplate* FindDialogTemplate(std::string_view name) {
    return FindBy(name, &DialogTemplate::name);
}

// The span views the array itself, in the order listed above, and copies nothing.
std::span<const DialogTemplate* const> AllDialogTemplates() {
    return templates;
}

} // namespace platform
