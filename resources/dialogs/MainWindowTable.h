// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/forms/DialogTemplate.h"
#include "resources/Artwork.h"

// The main window: the header with the language list; its buttons are hidden in the layout.
namespace dialogs::MainWindow {
using K = platform::ControlKind;
using R = platform::ControlRole;
using platform::Hidden;

// Describes the main window as constant tables: Controls places the header's parts, Template sets
// the window around them, and the constants give other code the controls' numbers. Ten entries are
// wrapped in Hidden, which leaves Import footage and the language list as the ones that start
// visible. Hidden entries keep rectangles that overlap each other and the visible ones, so showing
// one where it stands would cover something else: Web spans 155 to 187, inside Import footage at
// 148 to 234.
inline constexpr platform::ControlTemplate Controls[] = {
    Hidden({"BrowseFiles", 1027, K::PushButton, 29, 0, 108, 16, "Browse Files", "", R::Action}),
    Hidden({"FirmwareTab", 1028, K::PushButton, 18, 0, 108, 16, "Firmware Check", "", R::Tab}),
    Hidden({"SettingTab", 1029, K::PushButton, 4, 0, 108, 16, "Setting", "", R::Tab}),
    Hidden(platform::BitmapLabel("FirstDivider", 189, 0, 18, 16, Bitmaps::Divider)),
    Hidden(platform::BitmapLabel("SecondDivider", 241, 0, 18, 16, Bitmaps::Divider)),
    Hidden(platform::BitmapLabel("ThirdDivider", 293, 0, 18, 16, Bitmaps::Divider)),
    Hidden({"Web", 1030, K::PushButton, 155, 0, 32, 16, "", "", R::Action}),
    Hidden({"Cloud", 1031, K::PushButton, 210, 5, 9, 11, "", "", R::Action}),
    Hidden({"Social", 1032, K::PushButton, 174, 5, 9, 11, "", "", R::Action}),
    Hidden({"SecondSocial", 1034, K::PushButton, 314, 4, 9, 11, "", "", R::Action}),
    {"ImportFootage", 1035, K::PushButton, 148, 5, 86, 12, "Import footage", "IDC_IMPORT",
     R::Action},
    platform::Named("MSG_LANGUAGE",
                    {"LanguageList", 1100, K::ComboBox, 239, 4, 65, 30, "", "", R::List}),
};

// The visible header controls fit the width of 348: Import footage ends at 234, and the language
// list runs from 239 to 304.
inline constexpr platform::DialogTemplate Template{"MainWindow",
                                                   102,
                                                   platform::WindowKind::TopLevel,
                                                   0,
                                                   0,
                                                   348,
                                                   264,
                                                   "Action",
                                                   "Arial Unicode MS",
                                                   8,
                                                   true,
                                                   Controls};
// Taken from Template, so the number 102 is written in one place.
inline constexpr int Number = Template.number;

// Control numbers are unique within this window but not across dialogs: 1027 is also Back in
// ResetQuestion. Code that handles a number must know which window it came from. The three
// dividers get no constant here.
inline constexpr int BrowseFiles = platform::ControlNumber(Controls, "BrowseFiles");
inline constexpr int FirmwareTab = platform::ControlNumber(Controls, "FirmwareTab");
inline constexpr int SettingTab = platform::ControlNumber(Controls, "SettingTab");
inline constexpr int Web = platform::ControlNumber(Controls, "Web");
inline constexpr int Cloud = platform::ControlNumber(Controls, "Cloud");
inline constexpr int Social = platform::ControlNumber(Controls, "Social");
inline constexpr int SecondSocial = platform::ControlNumber(Controls, "SecondSocial");
inline constexpr int ImportFootage = platform::ControlNumber(Controls, "ImportFootage");
// The photo page's IntervalList has the number 1100 too, so the two lists are told apart by their
// window.
inline constexpr int LanguageList = platform::ControlNumber(Controls, "LanguageList");
// The header picture is not in the template: the window makes it at run time under this number.
inline constexpr int Picture = 0xFFFF;
} // namespace dialogs::MainWindow
