// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/AccessibleReadOnlyField.h"

#include "platform/forms/Form.h"
#include "widgets/AccessibleText.h"

#include <QLineEdit>

namespace {

class ReadOnlyFieldAccessible : public ShownTextAccessible {
public:
    explicit ReadOnlyFieldAccessible(QLineEdit* field)
        : ShownTextAccessible(field, QAccessible::EditableText) {}

    QAccessible::State state() const override {
        QAccessible::State shown = QAccessibleWidget::state();
        shown.readOnly = Field()->isReadOnly();
        shown.editable = !shown.readOnly;
        return shown;
    }

    QString Shown() const override { return Field()->text(); }

private:
    QLineEdit* Field() const { return static_cast<QLineEdit*>(widget()); }
};

} // namespace

QAccessibleInterface* ReadOnlyFieldInterface(QObject* object) {
    auto* field = qobject_cast<QLineEdit*>(object);
    // Asked for as the field is made, before its window sets it read-only; the line edits inside
    // spin boxes and the time field are no form's controls and keep their own.
    return field && field->parentWidget() && platform::Form::Of(field->parentWidget())
               ? new ReadOnlyFieldAccessible(field)
               : nullptr;
}
