/*
 * Gives names to the numbers that identify windows and the controls inside them. A control id is
 * unique only within its window: 1032 is both PhotoTab and Photo16MP, and 1100 is both
 * LanguageList and IntervalList. A lookup therefore needs the window's number together with the
 * control's. The constants are inline, so several sources can include them without clashing
 * definitions.
 */
#pragma once

// Window templates and controls the GUI tests reach, named after what the user sees.
namespace gui {

inline constexpr int MainWindow = 102;
inline constexpr int SettingsHost = 137;
inline constexpr int PhotoPage = 138;
inline constexpr int VideoPage = 139;
inline constexpr int GeneralPage = 140;
inline constexpr int ResetQuestion = 265;
inline constexpr int Veil = 266;

inline constexpr int LanguageList = 1100;

inline constexpr int PhotoTab = 1032;
inline constexpr int VideoTab = 1038;
inline constexpr int GeneralTab = 1039;
inline constexpr int ResetAllButton = 1034;

// The order here is not the numeric one: 5MP is 1037 and 3MP is 1036. Name each control instead of
// counting up from the first.
inline constexpr int Photo16MP = 1032;
inline constexpr int Photo5MP = 1037;
inline constexpr int Photo3MP = 1036;
inline constexpr int PhotoVGA = 1038;
inline constexpr int PhotoSingle = 1039;
inline constexpr int PhotoBurst = 1041;
inline constexpr int PhotoTimeLapse = 1040;
inline constexpr int IntervalList = 1100;

inline constexpr int Video1080P = 1059;
inline constexpr int Video960P = 1060;
inline constexpr int Video720P60 = 1061;
inline constexpr int Video720P30 = 1062;

inline constexpr int TvTypeLabel = 1089;
inline constexpr int Pal = 1064;
inline constexpr int Ntsc = 1065;
inline constexpr int PowerOffLabel = 1091;
inline constexpr int PowerOffOff = 1068;
inline constexpr int PowerOff1 = 1069;
inline constexpr int PowerOff3 = 1070;
inline constexpr int RotationOff = 1075;
inline constexpr int RotationOn = 1076;

inline constexpr int ResetOk = 1124;
inline constexpr int ResetCancel = 1125;
inline constexpr int ResetBack = 1027;
inline constexpr int ResetResultText = 1126;
inline constexpr int ResetQuestionText = 1128;

} // namespace gui
