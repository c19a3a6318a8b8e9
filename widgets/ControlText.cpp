// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/ControlText.h"

#include "platform/forms/TextFitting.h"
#include "widgets/StaticControl.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>

// Reads and writes a widget's text whatever its class, by trying casts in turn until one fits. A
// null control fails each cast, so reading it gives an empty string and writing to it does
// nothing. The two directions differ for date and time pickers: their text can be read, but
// setting it is ignored.
std::string WindowText(const QWidget* control) {
    if (auto* button = dynamic_cast<const QAbstractButton*>(control))
        return button->text().toStdString();
    if (auto* label = dynamic_cast<const StaticControl*>(control))
        return label->Text();
    if (auto* combo = dynamic_cast<const QComboBox*>(control))
        return combo->currentText().toStdString();
    if (auto* edit = dynamic_cast<const QLineEdit*>(control))
        return edit->text().toStdString();
    if (auto* notes = dynamic_cast<const QPlainTextEdit*>(control))
        return notes->toPlainText().toStdString();
    if (auto* picker = dynamic_cast<const QDateTimeEdit*>(control))
        return picker->text().toStdString();
    // Widgets of other classes answer with their window title, which is also what SetWindowText
    // sets for them.
    return control ? control->windowTitle().toStdString() : std::string();
}

// A combo box takes the text only while it is editable; otherwise Qt ignores setEditText and the
// chosen item stays.
void SetWindowText(QWidget* control, const std::string& text) {
    const QString value = QString::fromStdString(text);
    if (auto* button = dynamic_cast<QAbstractButton*>(control)) {
        button->setText(value);
        // Not each button can fit its text, hence the second cast; the call follows setText so
        // that it works on the new text.
        if (auto* fitting = dynamic_cast<platform::TextFitting*>(control))
            fitting->FitText();
    } else if (auto* label = dynamic_cast<StaticControl*>(control))
        label->SetText(text);
    else if (auto* combo = dynamic_cast<QComboBox*>(control))
        combo->setEditText(value);
    else if (auto* edit = dynamic_cast<QLineEdit*>(control))
        edit->setText(value);
    else if (auto* notes = dynamic_cast<QPlainTextEdit*>(control))
        notes->setPlainText(value);
    else if (dynamic_cast<QDateTimeEdit*>(control))
        return; // a picker shows its value
    else if (control)
        control->setWindowTitle(value);
}
