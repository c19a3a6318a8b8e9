// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/forms/DialogTemplate.h"

#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace platform {
class Form;
}

// What windows read from their template tables instead of keeping lists of their own.

// Gives every control of the window that has a text key its text in the current language, in
// template order, and the window and controls with a name key what screen readers call them;
// a time field's parts get their names too (property `timePartNamesProperty`: hour, minute,
// second).
void ShowTemplateTexts(const platform::Form& window);
inline constexpr const char* timePartNamesProperty = "timePartNames";

// The current language's text of control `id`, by its text key; empty when it has none.
std::string ControlText(const platform::Form& window, int id);

// The numbers of the window's controls of `role`, in template order.
std::vector<int> ControlsWithRole(const platform::Form& window, platform::ControlRole role);

// The role of one of the window's controls; none for a control the template doesn't describe.
std::optional<platform::ControlRole> RoleOf(const platform::Form& window, const QWidget* control);
