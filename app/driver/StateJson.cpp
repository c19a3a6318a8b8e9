// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/driver/Driver.h"

#include "platform/forms/Form.h"
#include "platform/forms/WindowMakers.h"
#include "widgets/AnalogClock.h"
#include "widgets/ControlText.h"
#include "widgets/DateControls.h"
#include "widgets/SkinnedButton.h"
#include "widgets/StaticControl.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>

#include <cstdio>
#include <sstream>

namespace {

// Writes the program's state as one line of JSON. StateJson walks the open forms, WindowJson
// describes one form and calls ControlJson for its controls, and the small helpers supply single
// values or ready-made fragments. Message boxes are taken from Qt's list of top-level widgets
// instead. Free text passes through Quoted, whose escapes for line breaks and other control
// characters keep the answer on a single line.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

std::string Rect(const QRect& r) {
    std::ostringstream out;
    out << "[" << r.x() << "," << r.y() << "," << r.width() << "," << r.height() << "]";
    return out.str();
}

// name() gives the form "#rrggbb", so transparency is not reported.
std::string Color(const QColor& color) {
    return Quoted(color.name().toStdString());
}

// The first match wins, and a widget that matches none of the tests is reported as "picture".
std::string Kind(QWidget* control) {
    if (dynamic_cast<QAbstractButton*>(control))
        return "button";
    if (dynamic_cast<AnalogClock*>(control))
        return "clock";
    if (auto* label = dynamic_cast<StaticControl*>(control))
        return label->HasBitmap() ? "picture" : "static";
    if (dynamic_cast<QComboBox*>(control))
        return "combobox";
    if (dynamic_cast<QLineEdit*>(control) || dynamic_cast<QPlainTextEdit*>(control))
        return "edit";
    if (control->inherits("QCalendarWidget"))
        return "calendar";
    if (control->inherits("QTimeEdit"))
        return "timepicker";
    return "picture";
}

// Gives two members without braces, for ControlJson to splice into its object. Other widgets get
// "none" for both, so the keys are present for every control.
std::string ButtonLook(QWidget* control) {
    auto* button = dynamic_cast<SkinnedButton*>(control);
    if (!button)
        return R"("face":"none","frame":"none")";
    // Both tables are indexed by the enum's numeric value, so their order must follow the enums,
    // and a new face or frame needs an entry here to stay within bounds.
    const char* faces[] = {"none", "plain", "chosen"};
    const char* frames[] = {"none", "raised", "sunken"};
    return std::string(R"("face":")") + faces[static_cast<int>(button->CurrentFace())] +
           R"(","frame":")" + frames[static_cast<int>(button->CurrentFrame())] + "\"";
}

QColor TextColor(QWidget* control) {
    if (auto* button = dynamic_cast<SkinnedButton*>(control))
        return button->CurrentTextColor();
    // A label without a text colour of its own is reported as black.
    if (auto* label = dynamic_cast<StaticControl*>(control))
        return label->Look().textColor.value_or(QColor(Qt::black));
    return control->palette().color(QPalette::Text);
}

// The template's name of a control, as `,"name":"..."`; nothing for a control it doesn't name.
std::string NameField(const platform::Form& window, int id) {
    // Looking up -1 could match some other template entry that also has -1 and report its name.
    if (id == -1)
        return {};
    for (const platform::ControlTemplate& described : window.Table().controls)
        if (described.id == id)
            return ",\"name\":" + Quoted(std::string(described.name));
    return {};
}

// "visible" is relative to the window, so a control can be visible in a hidden window, and "rect"
// is relative to the control's parent. NameField brings its own leading comma, so leaving the name
// out still gives valid JSON.
std::string ControlJson(const platform::Form& window, QWidget* control) {
    std::ostringstream out;
    const int id = platform::ControlId(control);
    out << "{\"id\":" << id << NameField(window, id) << ",\"kind\":\"" << Kind(control)
        << "\",\"text\":" << Quoted(WindowText(control))
        << ",\"visible\":" << (control->isVisibleTo(&window.Window()) ? "true" : "false")
        << ",\"enabled\":" << (control->isEnabled() ? "true" : "false") << ","
        << ButtonLook(control) << ",\"color\":" << Color(TextColor(control))
        << ",\"rect\":" << Rect(control->geometry());
    if (auto* list = dynamic_cast<QComboBox*>(control)) {
        out << ",\"items\":[";
        for (int i = 0; i < list->count(); ++i)
            out << (i ? "," : "") << Quoted(list->itemText(i).toStdString());
        // The selection counts from 0 and is -1 when no item is chosen.
        out << "],\"selection\":" << list->currentIndex();
    }
    if (control->inherits("QCalendarWidget"))
        out << ",\"date\":"
            << Quoted(CalendarSelection(control).toString(Qt::ISODate).toStdString());
    if (control->inherits("QTimeEdit")) {
        const auto value = PickerDateTime(control);
        // Starts empty, so a picker without a value gives "time":"". Five past seven gives
        // "07:05:00", the form the driver's time command takes.
        char shown[16] = "";
        if (value)
            std::snprintf(shown, sizeof shown, "%02d:%02d:%02d", value->hour, value->minute,
                          value->second);
        out << ",\"time\":" << Quoted(shown);
    }
    if (auto* clock = dynamic_cast<AnalogClock*>(control)) {
        out << ",\"hands\":[";
        // The order hour, minute, second is the only thing that tells the hands apart in the
        // output; each is written as tip x, tip y, tail x, tail y.
        const AnalogClock::Hand* hands[] = {&clock->hourHand, &clock->minuteHand,
                                            &clock->secondHand};
        for (int i = 0; i < 3; ++i)
            out << (i ? "," : "") << "[" << hands[i]->tipX << "," << hands[i]->tipY << ","
                << hands[i]->tailX << "," << hands[i]->tailY << "]";
        out << "]";
    }
    out << "}";
    return out.str();
}

std::string WindowJson(const platform::Form& form) {
    const QWidget& window = form.Window();
    std::ostringstream out;
    // A top-level window is placed by its content's corner on the screen, without the frame; a
    // page inside another window keeps its place within its parent.
    const QRect place = window.isWindow() ? QRect(window.mapToGlobal(QPoint(0, 0)), window.size())
                                          : window.geometry();
    out << "{\"template\":" << form.Table().number
        << ",\"name\":" << Quoted(std::string(form.Table().name))
        << ",\"visible\":" << (window.isVisible() ? "true" : "false")
        << ",\"title\":" << Quoted(window.windowTitle().toStdString())
        << ",\"rect\":" << Rect(place) << ",\"controls\":[";
    bool first = true;
    for (QWidget* control : form.Controls()) {
        out << (first ? "" : ",") << ControlJson(form, control);
        first = false;
    }
    out << "]}";
    return out.str();
}

} // namespace

std::string StateJson(bool ended) {
    std::ostringstream out;
    out << "{\"ended\":" << (ended ? "true" : "false") << ",\"windows\":[";
    // After the end no window is made or listed, but visible message boxes are still reported.
    if (!ended) {
        // Every window, those made only when first shown included.
        platform::WindowMaker::MakeAll();
        bool first = true;
        for (const platform::Form* window : platform::Form::Live()) {
            // Live() can still hold forms that are no longer open.
            if (!window->IsOpen())
                continue;
            out << (first ? "" : ",") << WindowJson(*window);
            first = false;
        }
    }
    out << "],\"messageboxes\":[";
    bool first = true;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (!box || !box->isVisible())
            continue;
        out << (first ? "" : ",") << "{\"caption\":" << Quoted(box->windowTitle().toStdString())
            << ",\"text\":" << Quoted(box->text().toStdString()) << "}";
        first = false;
    }
    out << "]}";
    return out.str();
}
