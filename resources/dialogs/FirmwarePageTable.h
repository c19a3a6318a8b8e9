// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/forms/DialogTemplate.h"

// The firmware page: Check, the status line, the release notes, download, Install, Cancel and
// the line saying how far the offered firmware can be trusted.
namespace dialogs::FirmwarePage {
using K = platform::ControlKind;
using R = platform::ControlRole;

inline constexpr platform::ControlTemplate Controls[] = {
    {"Check", 1027, K::PushButton, 138, 96, 60, 24, "Check", "MSG_CHECK", R::Action},
    {"Status", 1113, K::Edit, 72, 66, 197, 12, "", "", R::Text},
    {"Download", 1028, K::PushButton, 137, 129, 60, 24, "download", "", R::Action},
    {"Install", 1029, K::PushButton, 137, 96, 60, 24, "Install", "", R::Action},
    {"Notes", 1114, K::MultiLineEdit, 90, 36, 162, 12, "", "", R::Text},
    {"Cancel", 1030, K::PushButton, 138, 96, 60, 24, "Cancel", "", R::Action},
    // Who vouches for the offered firmware: a line of its own, which no text of the list can
    // write or look like.
    {"Trust", 1115, K::Label, 4, 195, 354, 22, "", "", R::Text},
};

inline constexpr platform::DialogTemplate Template{"FirmwarePage",
                                                   134,
                                                   platform::WindowKind::Child,
                                                   0,
                                                   80,
                                                   362,
                                                   218,
                                                   "",
                                                   "Arial Unicode MS",
                                                   8,
                                                   false,
                                                   Controls};
inline constexpr int Number = Template.number;

inline constexpr int Check = platform::ControlNumber(Controls, "Check");
inline constexpr int Status = platform::ControlNumber(Controls, "Status");
inline constexpr int Download = platform::ControlNumber(Controls, "Download");
inline constexpr int Install = platform::ControlNumber(Controls, "Install");
inline constexpr int Notes = platform::ControlNumber(Controls, "Notes");
inline constexpr int Cancel = platform::ControlNumber(Controls, "Cancel");
inline constexpr int Trust = platform::ControlNumber(Controls, "Trust");
} // namespace dialogs::FirmwarePage
