// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/AccessibleTimeField.h"

#include "widgets/AccessibleText.h"
#include "widgets/ControlDescriptions.h"

#include <QAccessibleWidget>
#include <QTimeEdit>

namespace {

constexpr int lastSecondOfDay = 24 * 60 * 60 - 1;

class TimeFieldAccessible : public QAccessibleWidget,
                            public QAccessibleValueInterface,
                            public ShownTextInterface {
public:
    explicit TimeFieldAccessible(QTimeEdit* field)
        : QAccessibleWidget(field, QAccessible::SpinBox) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    using ShownTextInterface::text;
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return Shown();
        if (t == QAccessible::Description)
            return PartName();
        return QAccessibleWidget::text(t);
    }
    QString Shown() const override { return Field()->text(); }

    QVariant currentValue() const override { return Field()->time().msecsSinceStartOfDay() / 1000; }
    void setCurrentValue(const QVariant& value) override {
        Field()->setTime(QTime(0, 0).addSecs(value.toInt()));
    }
    QVariant maximumValue() const override { return lastSecondOfDay; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

private:
    QTimeEdit* Field() const { return static_cast<QTimeEdit*>(widget()); }

    QString PartName() const {
        const QStringList names = Field()->property(timePartNamesProperty).toStringList();
        if (names.size() != 3)
            return {};
        switch (Field()->currentSection()) {
        case QDateTimeEdit::HourSection:
            return names[0];
        case QDateTimeEdit::MinuteSection:
            return names[1];
        case QDateTimeEdit::SecondSection:
            return names[2];
        default:
            return {};
        }
    }
};

} // namespace

QAccessibleInterface* TimeFieldInterface(QObject* object) {
    auto* field = qobject_cast<QTimeEdit*>(object);
    return field ? new TimeFieldAccessible(field) : nullptr;
}
