// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Message and notification codes by which handlers are keyed, with their Windows values so that
// tables and logs read the same as the camera tools' documentation.
namespace platform {

inline constexpr int WM_COMMAND = 0x0111;
inline constexpr int WM_NOTIFY = 0x004E;

inline constexpr int BN_CLICKED = 0;
inline constexpr int CBN_SELCHANGE = 1;
inline constexpr int MCN_SELCHANGE = 0xFD13;
inline constexpr int DTN_DATETIMECHANGE = 0xFD09;

// Month calendar colour parts (MCM_SETCOLOR) and calendar types (MCM_SETCALID).
inline constexpr int MCSC_BACKGROUND = 0;
inline constexpr int MCSC_TEXT = 1;
inline constexpr int MCSC_TITLEBK = 2;
inline constexpr int MCSC_TITLETEXT = 3;
inline constexpr int MCSC_MONTHBK = 4;
inline constexpr int MCSC_TRAILINGTEXT = 5;
inline constexpr int CAL_GREGORIAN = 1;
inline constexpr int CAL_GREGORIAN_XLIT_ENGLISH = 11;

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;

} // namespace platform
