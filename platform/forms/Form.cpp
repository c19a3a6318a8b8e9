// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/forms/Form.h"

#include "platform/desktop/Fonts.h"
#include "platform/forms/TextFitting.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Builds a window's widgets from its control table and finds them again by name or number. The
// constructor enters the form in a shared list, measures its font, turns dialog units into pixels
// and keeps a pointer to each widget; Place then gives the window its parent, flags and size.
// OrderTabStops walks that list, so pages must already sit inside their window when it runs. The
// list and the main window pointer are shared without a lock, which keeps all of this on the GUI
// thread.
std::vector<Form*>& LiveForms() {
    static std::vector<Form*> forms;
    return forms;
}

// Not owned; the destructor of this window's form resets it, so Place doesn't pick a dead owner.
QWidget* mainWindow = nullptr;

const char* const controlIdProperty = "controlId";

// The dialog base units: the average width of the letters, rounded, and the cell height.
QPoint BaseUnitsOf(const QFont& font) {
    const QFontMetricsF metrics(font);
    const double letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Halving after adding one rounds the 52-letter average: an advance of 300 gives 300 / 26 =
    // 11, then 12 / 2 = 6.
    const int averageWidth = (static_cast<int>(letters) / 26 + 1) / 2;
    const int height = static_cast<int>(std::ceil(metrics.ascent()) + std::ceil(metrics.descent()));
    return {averageWidth, height};
}

QString Utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Multiplies as double, so the product can't overflow an int; halves round away from zero, so 7 *
// 6 / 4 gives 11.
int MulDiv(int value, int multiplier, int divisor) {
    return static_cast<int>(std::lround(static_cast<double>(value) * multiplier / divisor));
}

void Name(QWidget& control, std::string_view name, int id) {
    control.setObjectName(Utf8(name));
    control.setProperty(controlIdProperty, id);
}

} // namespace

// Keeps references to the window and the table, so both must outlive the form. The font is
// declared before the base units, which are measured from it.
Form::Form(QWidget& owner, const DialogTemplate& described, const ControlMaker& make)
    : window(owner), table(described),
      font(DialogFont(std::string(described.fontFace), described.fontPoints)),
      baseUnits(BaseUnitsOf(font)) {
    // Known from the start: a control made below may already ask for its window's form.
    LiveForms().push_back(this);
    window.setObjectName(Utf8(table.name));
    // Only the window gets the language's faces; the font member stays the table's own, so the
    // units measured from it don't change with the language.
    window.setFont(WithLanguageFaces(font));
    for (const ControlTemplate& control : table.controls) {
        QWidget* widget = make(control);
        if (!widget)
            continue;
        if (widget->parentWidget() != &window)
            widget->setParent(&window);
        Name(*widget, control.name, control.id);
        if (auto* button = qobject_cast<QAbstractButton*>(widget); button && !control.text.empty())
            button->setText(Utf8(control.text));
        widget->setProperty("defaultButton", control.kind == ControlKind::DefaultPushButton);
        const QRect place = Pixels(control.x, control.y, control.width, control.height);
        widget->setGeometry(place);
        // The place has to be set before fitting, since FitText works within it.
        if (auto* fitting = dynamic_cast<TextFitting*>(widget)) {
            fitting->SetTemplatePlace(place);
            fitting->FitText();
        }
        // A combo box keeps the table's width but takes its height from its own size hint.
        if (auto* combo = dynamic_cast<QComboBox*>(widget))
            widget->resize(place.width(), combo->sizeHint().height());
        widget->setHidden(!control.visible);
        widget->setEnabled(control.enabled);
        controls.push_back(widget);
    }
}

// Deletes no widgets: they are children of the window, and Qt deletes them with it.
Form::~Form() {
    auto& forms = LiveForms();
    forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
    if (mainWindow == &window)
        mainWindow = nullptr;
}

// A horizontal unit is a quarter of the average letter width, a vertical one an eighth of the cell
// height: with base units 6 by 13, 50 by 14 becomes 75 by 23.
QRect Form::Pixels(int x, int y, int width, int height) const {
    return {MulDiv(x, baseUnits.x(), 4), MulDiv(y, baseUnits.y(), 8),
            MulDiv(width, baseUnits.x(), 4), MulDiv(height, baseUnits.y(), 8)};
}

// setParent hides the widget, so the caller has to show the window afterwards.
void Form::Place(QWidget* parent) const {
    const QRect place = Pixels(table.x, table.y, table.width, table.height);
    switch (table.kind) {
    case WindowKind::Child:
        window.setParent(parent, Qt::Widget);
        window.move(place.topLeft());
        break;
    // The table's x and y go unused here; only its size applies.
    case WindowKind::TopLevel:
        window.setParent(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                     Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                                     Qt::CustomizeWindowHint);
        break;
    case WindowKind::Popup: {
        QWidget* owner = parent ? parent : mainWindow;
        // A transient child of its owner, centred on the owner's client area: the window system
        // then keeps it in front of the owner and in place on every desktop (a compositor that
        // places windows itself, as on Wayland, centres it on its owner too).
        window.setParent(owner, Qt::Dialog | Qt::FramelessWindowHint);
        if (owner) {
            // Global coordinates, as the pop-up is a window of its own: an 800 by 600 owner at
            // (100, 100) puts a 200 by 100 pop-up at (400, 350).
            const QRect ownerArea(owner->mapToGlobal(QPoint(0, 0)), owner->size());
            window.move(ownerArea.center() - QRect(QPoint(0, 0), place.size()).center());
        } else {
            window.move(place.topLeft());
        }
        break;
    }
    }
    window.setFixedSize(place.size());
    window.setWindowTitle(Utf8(table.caption));
    window.setFont(WithLanguageFaces(font));
}

bool Form::IsOpen() const {
    return !window.isWindow() || window.isVisible();
}

QWidget* Form::Control(std::string_view name) const {
    const QString wanted = Utf8(name);
    const auto found = std::find_if(controls.begin(), controls.end(),
                                    [&](QWidget* c) { return c->objectName() == wanted; });
    return found == controls.end() ? nullptr : *found;
}

// Unnumbered controls share -1, so asking for -1 yields the first of them.
QWidget* Form::ControlNumbered(int id) const {
    const auto found = std::find_if(controls.begin(), controls.end(),
                                    [id](QWidget* c) { return ControlId(c) == id; });
    return found == controls.end() ? nullptr : *found;
}

// Sets no geometry and shows nothing; that is left to the caller. The form keeps a bare pointer,
// so the control must live as long as the form is used.
void Form::Add(QWidget& control, std::string_view name, int id) {
    if (control.parentWidget() != &window)
        control.setParent(&window);
    Name(control, name, id);
    controls.push_back(&control);
}

// Focus on anything but a button of this form, such as an edit field, falls through to the default
// button. A disabled button ignores the click, yet the result is still true.
bool Form::PressDefaultButton() const {
    auto pressed = std::find(controls.begin(), controls.end(), window.focusWidget());
    if (pressed == controls.end() || !qobject_cast<QAbstractButton*>(*pressed))
        pressed = std::find_if(controls.begin(), controls.end(),
                               [](QWidget* c) { return c->property("defaultButton").toBool(); });
    auto* button = pressed == controls.end() ? nullptr : qobject_cast<QAbstractButton*>(*pressed);
    if (!button)
        return false;
    button->click();
    return true;
}

bool Form::PressForEnter(const QKeyEvent& event, QDialog& dialog) const {
    // Qt reports the main key as Key_Return and the keypad's as Key_Enter.
    if (event.key() != Qt::Key_Return && event.key() != Qt::Key_Enter)
        return false;
    if (!PressDefaultButton())
        dialog.accept();
    return true;
}

// Name and number must both match, so a control added at run time under an entry of its own gets
// null. The result points into the table.
const ControlTemplate* Form::Described(const QWidget* control) const {
    if (!control || control->parentWidget() != &window)
        return nullptr;
    const QString name = control->objectName();
    const int id = ControlId(control);
    for (const ControlTemplate& described : table.controls)
        if (Utf8(described.name) == name && described.id == id)
            return &described;
    return nullptr;
}

const std::vector<Form*>& Form::Live() {
    return LiveForms();
}

Form* Form::Of(const QWidget* window) {
    for (Form* form : LiveForms())
        if (&form->window == window)
            return form;
    return nullptr;
}

void Form::SetMainWindow(QWidget* window) {
    mainWindow = window;
}

QWidget* Form::MainWindow() {
    return mainWindow;
}

// A null control and one without the property both give -1, the number the table uses for
// unaddressed statics.
int ControlId(const QWidget* control) {
    const QVariant id = control ? control->property(controlIdProperty) : QVariant();
    return id.isValid() ? id.toInt() : -1;
}

// Reads positions as they are now, so it has to run again after controls are moved or added.
void OrderTabStops(QWidget& window) {
    struct Stop {
        QWidget* control;
        QPoint centre;
    };
    std::vector<Stop> stops;
    for (Form* form : Form::Live()) {
        QWidget& formWindow = form->Window();
        // Takes the window's own form and the pages below it; being an ancestor is also what mapTo
        // needs.
        if (&formWindow != &window &&
            (form->Table().kind != WindowKind::Child || !window.isAncestorOf(&formWindow)))
            continue;
        for (QWidget* control : form->Controls())
            if (control->focusPolicy() & Qt::TabFocus)
                stops.push_back({control, control->mapTo(&window, control->rect().center())});
    }
    // Stable, so controls at equal height keep the order of their forms and tables.
    std::stable_sort(stops.begin(), stops.end(),
                     [](const Stop& a, const Stop& b) { return a.centre.y() < b.centre.y(); });
    // A row: controls whose centres lie within half a line of the row's first one.
    const Form* own = Form::Of(&window);
    const int rowTolerance = QFontMetrics(own ? own->Font() : window.font()).height() / 2 + 1;
    for (auto row = stops.begin(); row != stops.end();) {
        const int top = row->centre.y();
        // Measured from the row's first control, so a row can't drift downwards: with tolerance 8,
        // centres at 100, 107 and 114 split before 114. The first control differs by 0, so each
        // row holds at least one and the loop advances.
        const auto rowEnd = std::find_if(
            row, stops.end(), [&](const Stop& s) { return s.centre.y() - top > rowTolerance; });
        std::stable_sort(row, rowEnd,
                         [](const Stop& a, const Stop& b) { return a.centre.x() < b.centre.x(); });
        row = rowEnd;
    }
    // Chains each stop to the one before; with fewer than two stops nothing happens.
    for (std::size_t i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1].control, stops[i].control);
}

} // namespace platform
