// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/forms/DialogTemplate.h"

// The question asked before resetting all settings or formatting the card, and its answer.
namespace dialogs::ResetQuestion {
using K = platform::ControlKind;
using R = platform::ControlRole;

// Two lines of the longest question end well above the buttons in every language.
inline constexpr platform::ControlTemplate Controls[] = {
    {"Ok", 1124, K::DefaultPushButton, 116, 58, 50, 14, "OK", "ID_RESET_OK", R::Action},
    {"Cancel", 1125, K::PushButton, 41, 58, 50, 14, "Cancel", "ID_RESET_CANCEL", R::Action},
    {"Back", 1027, K::PushButton, 82, 58, 50, 14, "Back", "IDC_RESET_BACK", R::Action},
    {"ResetQuestionText", 1128, K::Label, 22, 18, 174, 32, "All camera settings will be reset",
     "IDC_RETALL_MSG2", R::Text},
    {"FormatQuestionText", 1129, K::Label, 20, 18, 192, 32, "Do you want format your SD card?",
     "IDC_RETALL_MSG3", R::Text},
    {"ResetDoneText", 1126, K::Label, 66, 24, 150, 26, "Change Succeeded", "IDC_RETALL_MSG",
     R::Text},
    {"FormatDoneText", 1127, K::Label, 70, 24, 150, 26, "Format Succeeded", "IDC_RETALL_MSG4",
     R::Text},
};

// The buttons end at 72 of the height of 86, and the texts end at 50, which leaves 8 above the
// buttons.
inline constexpr platform::DialogTemplate Template{
    "ResetQuestion", 265,     platform::WindowKind::Popup, 0, 0, 224, 86, "", "Arial Unicode MS", 8,
    false,           Controls};
inline constexpr int Number = Template.number;

// OK and Cancel form a pair with a gap between them: Cancel spans 41 to 91 and OK 116 to 166.
inline constexpr int Ok = platform::ControlNumber(Controls, "Ok");
inline constexpr int Cancel = platform::ControlNumber(Controls, "Cancel");
// Back spans 82 to 132 and so overlaps both Cancel and OK. It can be shown only while those two
// are hidden, and the table itself hides none of them.
inline constexpr int Back = platform::ControlNumber(Controls, "Back");
// The four texts lie over one another, so one at a time can be readable. The window code has to
// pick the question or the result that fits and hide the other three.
inline constexpr int ResetQuestionText = platform::ControlNumber(Controls, "ResetQuestionText");
inline constexpr int FormatQuestionText = platform::ControlNumber(Controls, "FormatQuestionText");
inline constexpr int ResetDoneText = platform::ControlNumber(Controls, "ResetDoneText");
inline constexpr int FormatDoneText = platform::ControlNumber(Controls, "FormatDoneText");
} // namespace dialogs::ResetQuestion
