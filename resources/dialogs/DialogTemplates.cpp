// The program's dialog templates: windows and controls with their IDs, places and sizes in
// dialog units, and their template texts (the language files replace most texts at run time).

#include "platform/ui/DialogTemplate.h"

#include <map>

namespace platform {
namespace {

using K = ControlKind;

ControlTemplate hidden(ControlTemplate control) {
    control.visible = false;
    return control;
}

ControlTemplate bitmapLabel(int x, int y, int width, int height, int bitmap) {
    ControlTemplate control{-1, K::BitmapLabel, x, y, width, height, ""};
    control.bitmap = bitmap;
    return control;
}

DialogTemplate mainWindow() {
    return {102,
            WindowKind::TopLevel,
            0,
            0,
            348,
            264,
            "Action",
            "Arial Unicode MS",
            8,
            true,
            {
                hidden({1027, K::PushButton, 29, 0, 108, 16, "Browse Files"}),
                hidden({1028, K::PushButton, 18, 0, 108, 16, "Firmware Check"}),
                hidden({1029, K::PushButton, 4, 0, 108, 16, "Setting"}),
                hidden(bitmapLabel(189, 0, 18, 16, 206)),
                hidden(bitmapLabel(241, 0, 18, 16, 206)),
                hidden(bitmapLabel(293, 0, 18, 16, 206)),
                hidden({1030, K::PushButton, 155, 0, 32, 16, ""}),
                hidden({1031, K::PushButton, 210, 5, 9, 11, ""}),
                hidden({1032, K::PushButton, 174, 5, 9, 11, ""}),
                hidden({1034, K::PushButton, 314, 4, 9, 11, ""}),
                {1100, K::ComboBox, 239, 4, 65, 30, ""},
            }};
}

DialogTemplate firmwarePage() {
    return {134,
            WindowKind::Child,
            0,
            80,
            362,
            218,
            "",
            "Arial Unicode MS",
            8,
            false,
            {
                {1027, K::PushButton, 138, 96, 60, 24, "Check"},
                {1113, K::MultiLineEdit, 72, 66, 197, 12, ""},
                {1028, K::PushButton, 137, 129, 60, 24, "download"},
                {1029, K::PushButton, 137, 96, 60, 24, "Install"},
                {1114, K::MultiLineEdit, 90, 36, 162, 12, ""},
                {1030, K::PushButton, 138, 96, 60, 24, "Cancel"},
            }};
}

DialogTemplate settingsHost() {
    return {137,
            WindowKind::Child,
            0,
            25,
            296,
            218,
            "",
            "Arial Unicode MS",
            10,
            false,
            {
                {1032, K::PushButton, 6, 2, 42, 18, "Photo"},
                {1038, K::PushButton, 52, 2, 42, 18, "Video"},
                {1039, K::PushButton, 100, 2, 42, 18, "General"},
                {1034, K::PushButton, 175, 4, 63, 15, "Reset ALL  "},
                bitmapLabel(44, 4, 18, 15, 206),
                bitmapLabel(89, 4, 18, 15, 206),
            }};
}

DialogTemplate photoPage() {
    return {138,
            WindowKind::Child,
            0,
            22,
            368,
            280,
            "",
            "Arial Unicode MS",
            8,
            false,
            {
                {1087, K::Label, 12, 11, 102, 10, "Photo Resolution"},
                {1032, K::PushButton, 9, 33, 60, 18, "16MP"},
                {1037, K::PushButton, 83, 33, 60, 18, "5MP"},
                {1036, K::PushButton, 155, 33, 60, 18, "3MP"},
                {1038, K::PushButton, 231, 33, 60, 18, "VGA"},
                {1088, K::Label, 12, 66, 78, 9, "Photo Mode"},
                {1039, K::PushButton, 9, 89, 71, 18, "Single"},
                {1041, K::PushButton, 97, 89, 71, 18, "Burst"},
                {1040, K::PushButton, 186, 89, 72, 18, "Time Lapse"},
                {1100, K::ComboBox, 274, 91, 38, 30, ""},
            }};
}

DialogTemplate videoPage() {
    return {139,
            WindowKind::Child,
            0,
            22,
            368,
            280,
            "",
            "Arial Unicode MS",
            8,
            false,
            {
                {65535, K::Label, 12, 10, 108, 12, "FHD Resolution"},
                {1059, K::PushButton, 9, 34, 60, 18, "1080P"},
                {1060, K::PushButton, 82, 34, 60, 18, "960P"},
                {1071, K::Label, 12, 64, 108, 12, "HD Resolution"},
                {1061, K::PushButton, 9, 89, 60, 18, "720P60"},
                {1062, K::PushButton, 83, 89, 60, 18, "720P30"},
            }};
}

DialogTemplate generalPage() {
    return {140,
            WindowKind::Child,
            0,
            22,
            368,
            280,
            "",
            "Arial Unicode MS",
            8,
            false,
            {
                {1089, K::Label, 7, 6, 95, 14, "TV Type"},
                {1064, K::PushButton, 5, 30, 60, 18, "PAL"},
                {1065, K::PushButton, 73, 30, 60, 18, "NTSC"},
                hidden({1066, K::PushButton, 159, 30, 60, 18, "50HZ"}),
                hidden({1067, K::PushButton, 226, 30, 60, 18, "60HZ"}),
                hidden({1027, K::PushButton, 277, 11, 60, 18, "Auto"}),
                hidden({1090, K::Label, 228, 6, 72, 14, "Language:"}),
                hidden({1100, K::ComboBox, 227, 13, 65, 30, ""}),
                {1091, K::Label, 7, 60, 164, 14, "Auto Power Off"},
                {1068, K::PushButton, 5, 83, 60, 18, "Off"},
                {1069, K::PushButton, 73, 83, 60, 18, "1"},
                {1070, K::PushButton, 141, 83, 60, 18, "3"},
                {1095, K::Label, 7, 124, 119, 11, "Auto Rotation"},
                {1075, K::PushButton, 118, 120, 49, 18, "Off"},
                {1076, K::PushButton, 166, 120, 49, 18, "On"},
                {1093, K::Label, 6, 158, 107, 11, "Date && Time"},
                {1073, K::PushButton, 117, 154, 60, 18, "Set"},
                hidden({1094, K::Label, 165, 180, 46, 13, "Format"}),
                hidden({1074, K::PushButton, 196, 177, 60, 18, "OK"}),
            }};
}

DialogTemplate dateTimeDialog() {
    return {214,
            WindowKind::Popup,
            2,
            50,
            349,
            206,
            "",
            "Arial Unicode MS",
            8,
            false,
            {
                {1095, K::Label, 14, 6, 106, 12, "Date"},
                {1096, K::Label, 195, 6, 68, 12, "Time"},
                {1081, K::Edit, 10, 21, 66, 14, ""},
                {1073, K::TimePicker, 202, 22, 48, 15, ""},
                {1074, K::MonthCalendar, 6, 40, 186, 108, ""},
                {1034, K::PushButton, 38, 168, 65, 14, "Back"},
                {1032, K::PushButton, 139, 168, 67, 14, "Sync with PC"},
                {1033, K::PushButton, 243, 168, 64, 14, "Ok"},
                // Two black frames nothing uses.
                hidden({1110, K::Label, 276, 96, 20, 20, ""}),
                hidden({1111, K::Label, 276, 96, 20, 20, ""}),
            }};
}

DialogTemplate messageDialog() {
    return {265,
            WindowKind::Popup,
            0,
            0,
            224,
            86,
            "",
            "Arial Unicode MS",
            8,
            false,
            {
                {1124, K::DefaultPushButton, 116, 52, 50, 14, "OK"},
                {1125, K::PushButton, 41, 52, 50, 14, "Cancel"},
                {1027, K::PushButton, 82, 52, 50, 14, "Back"},
                {1128, K::Label, 22, 30, 174, 22, "All camera settings will be reset"},
                {1129, K::Label, 20, 28, 192, 22, "Do you want format your SD card?"},
                {1126, K::Label, 66, 27, 102, 22, "Change Succeeded"},
                {1127, K::Label, 70, 29, 102, 22, "Format Succeeded"},
            }};
}

DialogTemplate veil() {
    return {266, WindowKind::Popup, -2, -17, 348, 308, "", "Arial Unicode MS", 8, false, {}};
}

const std::map<int, DialogTemplate>& templates() {
    static const std::map<int, DialogTemplate> all = [] {
        std::map<int, DialogTemplate> table;
        for (DialogTemplate t :
             {mainWindow(), firmwarePage(), settingsHost(), photoPage(), videoPage(), generalPage(),
              dateTimeDialog(), messageDialog(), veil()})
            table.emplace(t.number, std::move(t));
        return table;
    }();
    return all;
}

} // namespace

const DialogTemplate* findDialogTemplate(int number) {
    const auto found = templates().find(number);
    return found == templates().end() ? nullptr : &found->second;
}

} // namespace platform
