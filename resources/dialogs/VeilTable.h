// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/forms/DialogTemplate.h"

// The translucent veil laid over the main window while a question is asked; it has no controls.
namespace dialogs::Veil {
inline constexpr platform::DialogTemplate Template{
    "Veil", 266, platform::WindowKind::Popup, -2, -17,   348,
    308,    "",  "Arial Unicode MS",          8,  false, {}};
inline constexpr int Number = Template.number;
} // namespace dialogs::Veil
