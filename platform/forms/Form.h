// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/forms/DialogTemplate.h"

#include <QFont>
#include <QPoint>
#include <QRect>

#include <functional>
#include <string_view>
#include <vector>

class QDialog;
class QKeyEvent;

class QWidget;

namespace platform {

// The controls of one window, made from the window's control table: each at the table's place
// (dialog units of the table's font, turned into pixels), its objectName the table's name for
// it and its number kept as the "controlId" property, which the driver and tests address.
class Form {
public:
    // Makes the widget for a control of the table, or null for a row that gets none. The form
    // knows no widget itself: its window's maker chooses one by the control's kind, else by what
    // the window makes of its own for that row.
    using ControlMaker = std::function<QWidget*(const ControlTemplate&)>;

    Form(QWidget& window, const DialogTemplate& table, const ControlMaker& make);
    ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    QWidget& Window() const { return window; }
    const DialogTemplate& Table() const { return table; }
    const QFont& Font() const { return font; }
    QRect Pixels(int x, int y, int width, int height) const;

    // Sets the window's kind, place, size and caption as its table says: a page inside `parent`,
    // a window of its own, or a pop-up centred on its owner (`parent`, else the main window).
    void Place(QWidget* parent) const;

    // A page is open from its making, a window of its own while it shows.
    bool IsOpen() const;

    // The control of that name or number; null when the window has none.
    QWidget* Control(std::string_view name) const;
    QWidget* ControlNumbered(int id) const;
    template <class Widget> Widget* ControlAs(std::string_view name) const {
        return dynamic_cast<Widget*>(Control(name));
    }
    // The table's controls in its order, then those added at run time.
    const std::vector<QWidget*>& Controls() const { return controls; }
    // Adds a control made at run time, under `name` and number `id`.
    void Add(QWidget& control, std::string_view name, int id);

    // Presses what Enter presses in the window: the focused button, else the table's default
    // button. False when it has neither.
    bool PressDefaultButton() const;
    // Enter or Return in a dialog of this form: presses what PressDefaultButton presses, else
    // accepts the dialog. False for any other key, which the dialog handles as usual.
    bool PressForEnter(const QKeyEvent& event, QDialog& dialog) const;

    // The table's description of one of the window's controls; null for any other widget.
    const ControlTemplate* Described(const QWidget* control) const;

    // Every form in existence, oldest first, and the form of a window.
    static const std::vector<Form*>& Live();
    static Form* Of(const QWidget* window);
    // The main window: owner of pop-ups placed without an owner.
    static void SetMainWindow(QWidget* window);
    static QWidget* MainWindow();

private:
    QWidget& window;
    const DialogTemplate& table;
    QFont font;
    QPoint baseUnits;
    std::vector<QWidget*> controls;
};

// The number of a control; -1 when it has none.
int ControlId(const QWidget* control);

// Tab moves through the controls of `window` and of its pages in reading order: row by row from
// the top, left to right within a row.
void OrderTabStops(QWidget& window);

} // namespace platform
