// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/forms/DialogTemplate.h"

// The import of the camera's footage: where it goes, a progress bar, what is being done and, at
// the end, what was done.
namespace dialogs::ImportDialog {
using K = platform::ControlKind;
using R = platform::ControlRole;
using platform::Hidden;
using platform::Named;

// Lays out the import popup as compile-time data: Controls gives each control its name, number,
// place and text, Template wraps them in a window, and the constants at the end take their values
// from these two tables. Import and Open footage occupy the same rectangle at 152,70, and Open
// footage starts hidden, so code that shows one has to hide the other. Free the card also starts
// hidden, in the gap between Cancel and that shared place.
inline constexpr platform::ControlTemplate Controls[] = {
    {"ImportHeading", 1300, K::Label, 12, 8, 200, 11, "Import the footage to", "IDC_IMPORT_TO",
     R::Text},
    Named("MSG_IMPORT_FOLDER", {"ImportFolder", 1301, K::Label, 12, 20, 148, 11, "", "", R::Text}),
    Named("MSG_IMPORT_CHOOSE", {"ImportChoose", 1308, K::PushButton, 164, 18, 48, 14, "Change...",
                                "ID_IMPORT_CHOOSE", R::Action}),
    Named("MSG_IMPORT_PROGRESS",
          {"ImportProgress", 1302, K::ProgressBar, 12, 34, 200, 9, "", "", R::Picture}),
    Named("MSG_IMPORT_STATUS", {"ImportStatus", 1303, K::Label, 12, 46, 200, 20, "", "", R::Text}),
    {"ImportStart", 1304, K::DefaultPushButton, 152, 70, 60, 14, "Import", "ID_IMPORT_START",
     R::Action},
    {"ImportCancel", 1305, K::PushButton, 12, 70, 60, 14, "Cancel", "ID_IMPORT_CANCEL", R::Action},
    Hidden({"ImportOpen", 1306, K::PushButton, 152, 70, 60, 14, "Open footage", "ID_IMPORT_OPEN",
            R::Action}),
    Hidden({"ImportDelete", 1307, K::PushButton, 82, 70, 60, 14, "Free the card",
            "ID_IMPORT_DELETE", R::Action}),
};

// Controls keep a margin of 12 inside the width of 224: the widest ones run from 12 to 212. The
// buttons end at 84 of the height of 90.
inline constexpr platform::DialogTemplate Template{
    "ImportDialog", 401,     platform::WindowKind::Popup, 0, 0, 224, 90, "", "Arial Unicode MS", 8,
    false,          Controls};
inline constexpr int Number = Template.number;

// The string must match a name in Controls exactly; here it yields 1300. Renaming a control means
// changing both places.
inline constexpr int ImportHeading = platform::ControlNumber(Controls, "ImportHeading");
inline constexpr int ImportFolder = platform::ControlNumber(Controls, "ImportFolder");
inline constexpr int ImportProgress = platform::ControlNumber(Controls, "ImportProgress");
inline constexpr int ImportStatus = platform::ControlNumber(Controls, "ImportStatus");
inline constexpr int ImportStart = platform::ControlNumber(Controls, "ImportStart");
inline constexpr int ImportCancel = platform::ControlNumber(Controls, "ImportCancel");
inline constexpr int ImportOpen = platform::ControlNumber(Controls, "ImportOpen");
inline constexpr int ImportDelete = platform::ControlNumber(Controls, "ImportDelete");
// Lookup goes by name, so it does not matter that 1308 stands third in the table.
inline constexpr int ImportChoose = platform::ControlNumber(Controls, "ImportChoose");
} // namespace dialogs::ImportDialog
