#pragma once

#include <string>
#include <vector>

namespace platform {

// What a dialog resource describes: the window and its controls, positions and sizes in dialog
// units of the template's font. Windows are built from these tables at run time.

enum class ControlKind {
    PushButton,
    DefaultPushButton,
    Label,         // static text, left aligned, wrapping at words
    BitmapLabel,   // static showing a bitmap resource at the bitmap's own size
    ComboBox,      // drop-down list
    Edit,          // single-line edit field
    MultiLineEdit, // read-only notes box
    MonthCalendar,
    TimePicker,
    Custom, // a window class of the program's own; created by the dialog that binds it
};

struct ControlTemplate {
    int id = -1;
    ControlKind kind = ControlKind::Label;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::string text;
    bool visible = true;
    bool enabled = true;
    int bitmap = 0; // resource number for BitmapLabel
};

enum class WindowKind {
    TopLevel, // a window of its own with caption
    Child,    // a page inside its parent
    Popup,    // an owned window without caption
};

struct DialogTemplate {
    int number = 0;
    WindowKind kind = WindowKind::TopLevel;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::string caption;
    std::string fontFace = "Arial Unicode MS";
    int fontPoints = 8;
    bool visible = false;
    std::vector<ControlTemplate> controls;
};

// The program's dialog templates by number; nullptr for an unknown number.
const DialogTemplate* findDialogTemplate(int number);

} // namespace platform
