// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace platform {
class Dialog;
}

// Fills a window from the current language file: its title when "IDD<number>_Title" has a text
// (the title then reads "Action"), and each control whose "IDD<number>_<id>" key has one.
void ApplyDialogTexts(platform::Dialog& window, int dialogNumber);
