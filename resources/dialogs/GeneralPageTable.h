// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/forms/DialogTemplate.h"

// The general page: TV type, auto power off, auto rotation and the door to the clock dialog;
// the frequency row, the second language list and the card format are hidden in its layout.
namespace dialogs::GeneralPage {
using K = platform::ControlKind;
using R = platform::ControlRole;
using platform::Hidden;
using platform::InRow;

// Numbers are unique within this page only: 1027, 1073, 1074 and 1095 also occur in other windows'
// tables, so a number means something only together with its dialog. InRow refers to a label of
// this table by its name string, so renaming a label means changing its rows too. Hidden entries
// keep their number and place, and their constants below remain usable. In a row of 60-unit
// buttons the step is 68, which leaves a gap of 8: 5, 73, 141. The label "Date && Time" doubles
// the ampersand because a single one could be taken as a prefix and dropped.
inline constexpr platform::ControlTemplate Controls[] = {
    {"TvTypeLabel", 1089, K::Label, 7, 6, 95, 14, "TV Type", "IDC_TV_TYPE", R::Heading},
    InRow("TvTypeLabel", {"Pal", 1064, K::PushButton, 5, 30, 60, 18, "PAL", "IDC_PAL", R::Option}),
    InRow("TvTypeLabel",
          {"Ntsc", 1065, K::PushButton, 73, 30, 60, 18, "NTSC", "IDC_NTSC", R::Option}),
    Hidden({"Frequency50Hz", 1066, K::PushButton, 159, 30, 60, 18, "50HZ", "", R::Option}),
    Hidden({"Frequency60Hz", 1067, K::PushButton, 226, 30, 60, 18, "60HZ", "", R::Option}),
    Hidden({"FrequencyAuto", 1027, K::PlainPushButton, 277, 11, 60, 18, "Auto", "", R::Option}),
    Hidden({"LanguageLabel", 1090, K::Label, 228, 6, 72, 14, "Language:", "IDC_FREQUENCY",
            R::Heading}),
    Hidden(InRow("LanguageLabel",
                 {"LanguageList", 1100, K::ComboBox, 227, 13, 65, 30, "", "", R::List})),
    {"PowerOffLabel", 1091, K::Label, 7, 60, 164, 14, "Auto Power Off", "IDC_AUTO_POWER_OFF",
     R::Heading},
    InRow("PowerOffLabel",
          {"PowerOffNever", 1068, K::PushButton, 5, 83, 60, 18, "Off", "IDC_OFF", R::Option}),
    InRow("PowerOffLabel",
          {"PowerOffAfter1", 1069, K::PushButton, 73, 83, 60, 18, "1", "IDC_1", R::Option}),
    InRow("PowerOffLabel",
          {"PowerOffAfter3", 1070, K::PushButton, 141, 83, 60, 18, "3", "IDC_3", R::Option}),
    {"RotationLabel", 1095, K::Label, 7, 124, 119, 11, "Auto Rotation", "IDC_AUTO_ROTATION",
     R::Heading},
    InRow("RotationLabel", {"RotationOff", 1075, K::PushButton, 118, 120, 49, 18, "Off",
                            "IDC_ROTATION_OFF", R::Option}),
    InRow("RotationLabel", {"RotationOn", 1076, K::PushButton, 166, 120, 49, 18, "On",
                            "IDC_ROTATION_ON", R::Option}),
    {"DateTimeLabel", 1093, K::Label, 6, 158, 107, 11, "Date && Time", "IDC_DATE_TIME", R::Heading},
    InRow("DateTimeLabel",
          {"SetClock", 1073, K::PushButton, 117, 154, 60, 18, "Set", "IDC_CHANGE", R::Action}),
    Hidden({"FormatLabel", 1094, K::Label, 165, 180, 46, 13, "Format", "IDC_FORMAT", R::Heading}),
    Hidden(InRow("FormatLabel",
                 {"FormatOk", 1074, K::PushButton, 196, 177, 60, 18, "OK", "IDC_OK", R::Action})),
};

// The values are positional, so their order must follow the fields of DialogTemplate. The page
// sits 22 units below its parent's top edge and has an empty caption. Controls must be declared
// before this line, and the last field, which the clock dialog's table fills, is left at its
// default here.
inline constexpr platform::DialogTemplate Template{
    "GeneralPage", 140, platform::WindowKind::Child, 0, 22,    368,
    280,           "",  "Arial Unicode MS",          8, false, Controls};
// Taken from the template, so the two can't drift apart.
inline constexpr int Number = Template.number;

// Each constant is looked up by control name at compile time, so a number is written once, in the
// table. The string has to be the entry's name, not its caption or text key.
inline constexpr int TvTypeLabel = platform::ControlNumber(Controls, "TvTypeLabel");
inline constexpr int Pal = platform::ControlNumber(Controls, "Pal");
inline constexpr int Ntsc = platform::ControlNumber(Controls, "Ntsc");
inline constexpr int Frequency50Hz = platform::ControlNumber(Controls, "Frequency50Hz");
inline constexpr int Frequency60Hz = platform::ControlNumber(Controls, "Frequency60Hz");
// Shares its value, 1027, with the firmware page's Check button.
inline constexpr int FrequencyAuto = platform::ControlNumber(Controls, "FrequencyAuto");
inline constexpr int LanguageLabel = platform::ControlNumber(Controls, "LanguageLabel");
inline constexpr int LanguageList = platform::ControlNumber(Controls, "LanguageList");
inline constexpr int PowerOffLabel = platform::ControlNumber(Controls, "PowerOffLabel");
inline constexpr int PowerOffNever = platform::ControlNumber(Controls, "PowerOffNever");
inline constexpr int PowerOffAfter1 = platform::ControlNumber(Controls, "PowerOffAfter1");
inline constexpr int PowerOffAfter3 = platform::ControlNumber(Controls, "PowerOffAfter3");
inline constexpr int RotationLabel = platform::ControlNumber(Controls, "RotationLabel");
inline constexpr int RotationOff = platform::ControlNumber(Controls, "RotationOff");
inline constexpr int RotationOn = platform::ControlNumber(Controls, "RotationOn");
inline constexpr int DateTimeLabel = platform::ControlNumber(Controls, "DateTimeLabel");
// Has the value 1073, which in the clock dialog is the time picker.
inline constexpr int SetClock = platform::ControlNumber(Controls, "SetClock");
inline constexpr int FormatLabel = platform::ControlNumber(Controls, "FormatLabel");
inline constexpr int FormatOk = platform::ControlNumber(Controls, "FormatOk");
} // namespace dialogs::GeneralPage
