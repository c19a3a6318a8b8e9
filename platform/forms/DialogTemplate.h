// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string_view>

namespace platform {

// What a dialog resource describes: the window and its controls, positions and sizes in dialog
// units of the template's font. Windows are built from these tables at run time. Each window's
// table lives in resources/dialogs/ and is the one place that gives a control its number.

enum class ControlKind {
    PushButton,
    DefaultPushButton,
    PlainPushButton, // the hover button: a push button that never lights up under the pointer
    Label,           // static text, left aligned, wrapping at words
    BitmapLabel,     // static showing a bitmap resource at the bitmap's own size
    ComboBox,        // drop-down list
    Edit,            // single-line edit field
    MultiLineEdit,   // read-only notes box
    MonthCalendar,
    TimePicker,
    ProgressBar,
};

// What a control is to the user, for the readers that treat controls alike (keyboard order,
// screen readers, the skin's heading treatment).
enum class ControlRole {
    Tab,     // switches the page shown below it
    Option,  // one value of a choice row
    Action,  // does something when pressed
    Heading, // the title over a row of options
    List,    // picks one of several values
    Picture, // shows an image and takes no input
    Text,    // shows or takes text
};

struct ControlTemplate {
    std::string_view name; // what it is, unique in its window; also the driver's name for it
    int id = -1;           // -1: a static nobody addresses
    ControlKind kind = ControlKind::Label;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::string_view text;    // the template's placeholder text
    std::string_view textKey; // the language key of its text; empty when it has none
    ControlRole role = ControlRole::Text;
    bool visible = true;
    bool enabled = true;
    int bitmap = 0;                   // resource number for BitmapLabel
    std::string_view rowHeading = {}; // the heading that names the control's row; empty: none
    std::string_view nameKey = {};    // the language key of what screen readers call it, when
                                      // its text is its value or it has none
};

enum class WindowKind {
    TopLevel, // a window of its own with caption
    Child,    // a page inside its parent
    Popup,    // an owned window without caption
};

struct DialogTemplate {
    std::string_view name; // the driver's name for the window
    int number = 0;
    WindowKind kind = WindowKind::TopLevel;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::string_view caption;
    std::string_view fontFace = "Arial Unicode MS";
    int fontPoints = 8;
    bool visible = false;
    std::span<const ControlTemplate> controls;
    std::string_view nameKey = {}; // the language key of what screen readers call a window
                                   // without a caption
};

// A template entry hidden in the layout.
constexpr ControlTemplate Hidden(ControlTemplate control) {
    control.visible = false;
    return control;
}

// A template entry in the row that the heading called `heading` names.
constexpr ControlTemplate InRow(std::string_view heading, ControlTemplate control) {
    control.rowHeading = heading;
    return control;
}

// A template entry that screen readers call by the text of language key `key`.
constexpr ControlTemplate Named(std::string_view key, ControlTemplate control) {
    control.nameKey = key;
    return control;
}

// A static showing bitmap resource `bitmap`, addressed by nobody.
constexpr ControlTemplate BitmapLabel(std::string_view name, int x, int y, int width, int height,
                                      int bitmap) {
    ControlTemplate control{name, -1, ControlKind::BitmapLabel, x, y, width, height,
                            "",   "", ControlRole::Picture};
    control.bitmap = bitmap;
    return control;
}

// The number of the control called `name`; naming a control the table lacks does not compile.
consteval int ControlNumber(std::span<const ControlTemplate> controls, std::string_view name) {
    for (const ControlTemplate& control : controls)
        if (control.name == name)
            return control.id;
    throw "no control of that name in this template";
}

// The program's dialog templates by number; nullptr for an unknown number.
const DialogTemplate* FindDialogTemplate(int number);
// The window of that name; nullptr for an unknown one.
const DialogTemplate* FindDialogTemplate(std::string_view name);
// Every template of the program.
std::span<const DialogTemplate* const> AllDialogTemplates();

} // namespace platform
