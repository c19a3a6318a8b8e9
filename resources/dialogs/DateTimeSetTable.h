// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/forms/DialogTemplate.h"

// The date and time dialog: the camera clock in an edit box, a month calendar, a time picker and
// the analog clock view, which the dialog makes in place of its hidden frame.
namespace dialogs::DateTimeSet {
using K = platform::ControlKind;
using R = platform::ControlRole;
using platform::Hidden;
using platform::InRow;
using platform::Named;

inline constexpr platform::ControlTemplate Controls[] = {
    {"DateLabel", 1095, K::Label, 14, 6, 106, 12, "Date", "MSG_DATE", R::Heading},
    {"TimeLabel", 1096, K::Label, 195, 6, 68, 12, "Time", "MSG_TIME", R::Heading},
    Named("MSG_CAMERA_DATE",
          InRow("DateLabel", {"DateText", 1081, K::Edit, 10, 21, 66, 14, "", "", R::Text})),
    Named("MSG_CAMERA_TIME", InRow("TimeLabel", {"TimePicker", 1073, K::TimePicker, 202, 22, 48, 15,
                                                 "", "", R::Text})),
    Named("MSG_DATE", InRow("DateLabel", {"Calendar", 1074, K::MonthCalendar, 6, 40, 186, 108, "",
                                          "", R::List})),
    {"Back", 1034, K::PushButton, 38, 168, 65, 14, "Back", "IDC_RESET_BACK", R::Action},
    {"SyncWithPc", 1032, K::PushButton, 139, 168, 67, 14, "Sync with PC", "MSG_SYN_WITH_PC",
     R::Action},
    // Enter writes the chosen date and time, as a click on Ok does.
    {"Ok", 1033, K::DefaultPushButton, 243, 168, 64, 14, "Ok", "IDC_OK", R::Action},
    // Two black frames; the clock view takes the first one's number.
    Hidden(InRow("TimeLabel", {"ClockView", 1110, K::Label, 276, 96, 20, 20, "", "", R::Picture})),
    Hidden({"SpareFrame", 1111, K::Label, 276, 96, 20, 20, "", "", R::Picture}),
};

inline constexpr platform::DialogTemplate Template{"DateTimeSet",
                                                   214,
                                                   platform::WindowKind::Popup,
                                                   2,
                                                   50,
                                                   349,
                                                   206,
                                                   "",
                                                   "Arial Unicode MS",
                                                   8,
                                                   false,
                                                   Controls,
                                                   "IDC_DATE_TIME"};
inline constexpr int Number = Template.number;

inline constexpr int DateLabel = platform::ControlNumber(Controls, "DateLabel");
inline constexpr int TimeLabel = platform::ControlNumber(Controls, "TimeLabel");
inline constexpr int DateText = platform::ControlNumber(Controls, "DateText");
inline constexpr int TimePicker = platform::ControlNumber(Controls, "TimePicker");
inline constexpr int Calendar = platform::ControlNumber(Controls, "Calendar");
inline constexpr int Back = platform::ControlNumber(Controls, "Back");
inline constexpr int SyncWithPc = platform::ControlNumber(Controls, "SyncWithPc");
inline constexpr int Ok = platform::ControlNumber(Controls, "Ok");
inline constexpr int ClockView = platform::ControlNumber(Controls, "ClockView");
inline constexpr int SpareFrame = platform::ControlNumber(Controls, "SpareFrame");
} // namespace dialogs::DateTimeSet
