// SPDX-License-Identifier: GPL-3.0-or-later
// Every window of the program by number and by name; the tables themselves live in one header
// per window.

#include "resources/dialogs/DateTimeSet.h"
#include "resources/dialogs/FirmwarePage.h"
#include "resources/dialogs/GeneralPage.h"
#include "resources/dialogs/ImportDialog.h"
#include "resources/dialogs/MainWindow.h"
#include "resources/dialogs/PhotoPage.h"
#include "resources/dialogs/ResetQuestion.h"
#include "resources/dialogs/SettingsHost.h"
#include "resources/dialogs/Veil.h"
#include "resources/dialogs/VideoPage.h"

#include <algorithm>

namespace platform {
namespace {

constexpr const DialogTemplate* templates[] = {
    &dialogs::MainWindow::Template,   &dialogs::FirmwarePage::Template,
    &dialogs::SettingsHost::Template, &dialogs::PhotoPage::Template,
    &dialogs::VideoPage::Template,    &dialogs::GeneralPage::Template,
    &dialogs::DateTimeSet::Template,  &dialogs::ResetQuestion::Template,
    &dialogs::Veil::Template,         &dialogs::ImportDialog::Template,
};

template <class Key> const DialogTemplate* findBy(Key key, Key DialogTemplate::*field) {
    const auto found = std::find_if(std::begin(templates), std::end(templates),
                                    [&](const DialogTemplate* t) { return t->*field == key; });
    return found == std::end(templates) ? nullptr : *found;
}

} // namespace

const DialogTemplate* findDialogTemplate(int number) {
    return findBy(number, &DialogTemplate::number);
}

const DialogTemplate* findDialogTemplate(std::string_view name) {
    return findBy(name, &DialogTemplate::name);
}

std::span<const DialogTemplate* const> allDialogTemplates() {
    return templates;
}

} // namespace platform
