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

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;

} // namespace platform
