// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/forms/DialogTemplate.h"

// The video page: FHD and HD resolution, two independent rows.
namespace dialogs::VideoPage {
using K = platform::ControlKind;
using R = platform::ControlRole;
using platform::InRow;

// Lays out the video page as two headings with two choices each, tied to their heading by name
// through InRow. Choices under FhdLabel and HdLabel thus form separate groups, and picking one in
// the first says nothing about the second. Template gives the page its frame, and the constants
// resolve names to numbers at compile time.
inline constexpr platform::ControlTemplate Controls[] = {
    {"FhdLabel", 65535, K::Label, 12, 10, 108, 12, "FHD Resolution", "IDC_PHD_RES", R::Heading},
    InRow("FhdLabel",
          {"Fhd1080P", 1059, K::PushButton, 9, 34, 60, 18, "1080P", "IDC_1080P", R::Option}),
    InRow("FhdLabel",
          {"Fhd960P", 1060, K::PushButton, 82, 34, 60, 18, "960P", "IDC_960P", R::Option}),
    {"HdLabel", 1071, K::Label, 12, 64, 108, 12, "HD Resolution", "IDC_HD_RESOLUTION", R::Heading},
    InRow("HdLabel",
          {"Hd720P60", 1061, K::PushButton, 9, 89, 60, 18, "720P60", "IDC_720P60", R::Option}),
    InRow("HdLabel",
          {"Hd720P30", 1062, K::PushButton, 83, 89, 60, 18, "720P30", "IDC_720P30", R::Option}),
};

// The frame equals that of the photo page; change both together.
inline constexpr platform::DialogTemplate Template{
    "VideoPage", 139, platform::WindowKind::Child, 0, 22,    368,
    280,         "",  "Arial Unicode MS",          8, false, Controls};
inline constexpr int Number = Template.number;

// This heading has the number 65535, the largest that fits 16 unsigned bits, and
// MainWindow::Picture has the same value. Storing it in a signed 16-bit type would not keep it.
inline constexpr int FhdLabel = platform::ControlNumber(Controls, "FhdLabel");
inline constexpr int Fhd1080P = platform::ControlNumber(Controls, "Fhd1080P");
inline constexpr int Fhd960P = platform::ControlNumber(Controls, "Fhd960P");
inline constexpr int HdLabel = platform::ControlNumber(Controls, "HdLabel");
inline constexpr int Hd720P60 = platform::ControlNumber(Controls, "Hd720P60");
inline constexpr int Hd720P30 = platform::ControlNumber(Controls, "Hd720P30");
} // namespace dialogs::VideoPage
