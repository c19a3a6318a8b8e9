// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/forms/DialogTemplate.h"

// The photo page: photo resolution, photo mode and the list of intervals between pictures.
namespace dialogs::PhotoPage {
using K = platform::ControlKind;
using R = platform::ControlRole;
using platform::InRow;
using platform::Named;

// Lays out the photo page as two groups, each a heading with its choices beneath it. InRow ties a
// choice to its heading by the heading's name, so the four resolutions belong to ResolutionLabel,
// and the three modes and the interval list belong to ModeLabel. Template places the page as a
// child window, and the constants look the control numbers up by name. Renaming a heading
// therefore means changing its entry, its InRow calls and its lookup together.
inline constexpr platform::ControlTemplate Controls[] = {
    {"ResolutionLabel", 1087, K::Label, 12, 11, 102, 10, "Photo Resolution", "IDC_PHOTO_RES_TEXT",
     R::Heading},
    InRow("ResolutionLabel",
          {"Resolution16MP", 1032, K::PushButton, 9, 33, 60, 18, "16MP", "IDC_12MP", R::Option}),
    InRow("ResolutionLabel",
          {"Resolution5MP", 1037, K::PushButton, 83, 33, 60, 18, "5MP", "IDC_5MP", R::Option}),
    InRow("ResolutionLabel",
          {"Resolution3MP", 1036, K::PushButton, 155, 33, 60, 18, "3MP", "IDC_3MP", R::Option}),
    InRow("ResolutionLabel",
          {"ResolutionVga", 1038, K::PushButton, 231, 33, 60, 18, "VGA", "IDC_VGA", R::Option}),
    {"ModeLabel", 1088, K::Label, 12, 66, 78, 9, "Photo Mode", "IDC_PHOTO_MODE", R::Heading},
    InRow("ModeLabel",
          {"Single", 1039, K::PushButton, 9, 89, 71, 18, "Single", "IDC_SINGAL", R::Option}),
    InRow("ModeLabel",
          {"Burst", 1041, K::PushButton, 97, 89, 71, 18, "Burst", "IDC_BURST", R::Option}),
    InRow("ModeLabel",
          {"TimeLapse", 1040, K::PushButton, 186, 89, 72, 18, "Time Lapse", "IDC_TIME", R::Option}),
    Named("MSG_TIMELAPSE_INTERVAL", InRow("ModeLabel", {"IntervalList", 1100, K::ComboBox, 274, 91,
                                                        38, 30, "", "", R::List})),
};

// Position and size are the same as those of the video page, so either page fills the same area;
// keep the two in step.
inline constexpr platform::DialogTemplate Template{
    "PhotoPage", 138, platform::WindowKind::Child, 0, 22,    368,
    280,         "",  "Arial Unicode MS",          8, false, Controls};
inline constexpr int Number = Template.number;

inline constexpr int ResolutionLabel = platform::ControlNumber(Controls, "ResolutionLabel");
// Numbers do not follow the order on screen: from left to right the resolutions are 1032, 1037,
// 1036 and 1038. Code must use these constants and not count up from the first.
inline constexpr int Resolution16MP = platform::ControlNumber(Controls, "Resolution16MP");
inline constexpr int Resolution5MP = platform::ControlNumber(Controls, "Resolution5MP");
inline constexpr int Resolution3MP = platform::ControlNumber(Controls, "Resolution3MP");
inline constexpr int ResolutionVga = platform::ControlNumber(Controls, "ResolutionVga");
inline constexpr int ModeLabel = platform::ControlNumber(Controls, "ModeLabel");
inline constexpr int Single = platform::ControlNumber(Controls, "Single");
inline constexpr int Burst = platform::ControlNumber(Controls, "Burst");
// Time Lapse is 1040 and Burst 1041, although Burst stands to its left.
inline constexpr int TimeLapse = platform::ControlNumber(Controls, "TimeLapse");
inline constexpr int IntervalList = platform::ControlNumber(Controls, "IntervalList");
} // namespace dialogs::PhotoPage
