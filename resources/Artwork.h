// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The pictures the windows use, by what they show; each is the resource ":/TYPE/NUMBER".

namespace Bitmaps {
inline constexpr int LightTile = 192;        // background of the question and the firmware page
inline constexpr int ButtonSize = 193;       // every skinned button's image: only its size counts
inline constexpr int ChosenButtonSize = 194; // the Auto button's image while Auto is chosen
inline constexpr int Divider = 206;          // the bar between tabs and header buttons
inline constexpr int PageTile = 366;         // background of the settings pages and clock dialog
inline constexpr int TabStripTile = 368;     // background of the settings host's tab strip
inline constexpr int HeaderTile = 381;       // background of the main window's header
inline constexpr int All[] = {LightTile, ButtonSize,   ChosenButtonSize, Divider,
                              PageTile,  TabStripTile, HeaderTile};
} // namespace Bitmaps

namespace Pngs {
inline constexpr int ChosenFace = 194; // yellow face of the chosen option
inline constexpr int PlainFace = 222;  // white face of every other button
inline constexpr int ClockDial = 379;  // the analog clock's dial
inline constexpr int All[] = {ChosenFace, PlainFace, ClockDial};
} // namespace Pngs
