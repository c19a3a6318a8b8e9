// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace platform {
class Form;
}

// Fills a window from the current language file: its title when "IDD<number>_Title" has a text
// (the title then reads "Action"), and each control whose "IDD<number>_<id>" key has one.
void ApplyDialogTexts(const platform::Form& window);
