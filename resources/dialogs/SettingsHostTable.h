// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/forms/DialogTemplate.h"
#include "resources/Artwork.h"

// The settings host: the tab strip over the photo, video and general pages, and Reset ALL.
namespace dialogs::SettingsHost {
using K = platform::ControlKind;
using R = platform::ControlRole;

// Builds the strip that switches between the settings pages: three tabs, two dividers between them
// and the Reset ALL button, all in fixed tables. The tabs carry the Tab role and Reset ALL the
// Action role, which keeps choosing a page apart from starting something. Template makes the strip
// a child window, and the constants look up the numbers of the four buttons; the dividers get
// none.
inline constexpr platform::ControlTemplate Controls[] = {
    {"PhotoTab", 1032, K::PushButton, 6, 2, 42, 18, "Photo", "IDC_PHOTO", R::Tab},
    {"VideoTab", 1038, K::PushButton, 52, 2, 42, 18, "Video", "IDC_VIDEO", R::Tab},
    {"GeneralTab", 1039, K::PushButton, 100, 2, 42, 18, "General", "IDC_GENERAL", R::Tab},
    {"ResetAll", 1034, K::PushButton, 175, 4, 63, 15, "Reset ALL  ", "IDC_RESETALL", R::Action},
    platform::BitmapLabel("FirstDivider", 44, 4, 18, 15, Bitmaps::Divider),
    platform::BitmapLabel("SecondDivider", 89, 4, 18, 15, Bitmaps::Divider),
};

// The font size is 10 here, while the photo and video pages use 8.
inline constexpr platform::DialogTemplate Template{"SettingsHost",
                                                   137,
                                                   platform::WindowKind::Child,
                                                   0,
                                                   25,
                                                   296,
                                                   218,
                                                   "",
                                                   "Arial Unicode MS",
                                                   10,
                                                   false,
                                                   Controls};
inline constexpr int Number = Template.number;

// The tab numbers recur on the photo page: 1032 is also Resolution16MP, 1038 ResolutionVga and
// 1039 Single. A handler must check the window as well as the number.
inline constexpr int PhotoTab = platform::ControlNumber(Controls, "PhotoTab");
inline constexpr int VideoTab = platform::ControlNumber(Controls, "VideoTab");
inline constexpr int GeneralTab = platform::ControlNumber(Controls, "GeneralTab");
inline constexpr int ResetAll = platform::ControlNumber(Controls, "ResetAll");
} // namespace dialogs::SettingsHost
