// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/AccessibleTimeField.h"

#include "widgets/AccessibleText.h"
#include "widgets/ControlDescriptions.h"

#include <QEvent>
#include <QTimeEdit>

#include <tuple>
#include <utility>

namespace {

constexpr int lastSecondOfDay = 24 * 60 * 60 - 1;

// Where the part the arrows change stands in the shown "HH:mm:ss": two digits each, one colon
// between them. Empty when no part is current.
std::pair<int, int> CurrentPartOffsets(const QDateTimeEdit& field) {
    const int index = field.currentSectionIndex();
    if (index < 0 || index > 2)
        return {0, 0};
    return {index * 3, index * 3 + 2};
}

class TimeFieldAccessible : public ShownTextAccessible, public QAccessibleValueInterface {
public:
    explicit TimeFieldAccessible(QTimeEdit* field)
        : ShownTextAccessible(field, QAccessible::SpinBox) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return ShownTextAccessible::interface_cast(type);
    }

    using ShownTextAccessible::text;
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Description)
            return PartName();
        return ShownTextAccessible::text(t);
    }
    QString Shown() const override { return Field()->text(); }

    // The current part is the selection, as the field itself selects it when the arrows move.
    int selectionCount() const override {
        const auto [start, end] = CurrentPartOffsets(*Field());
        return end > start ? 1 : 0;
    }
    void selection(int, int* startOffset, int* endOffset) const override {
        std::tie(*startOffset, *endOffset) = CurrentPartOffsets(*Field());
    }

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

// Watches the field after each key, click and focus, and tells a reader when the part the arrows
// change moved: its new name and the part itself, selected.
class PartAnnouncer : public QObject {
public:
    explicit PartAnnouncer(QDateTimeEdit& watched) : QObject(&watched), field(watched) {
        field.installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonRelease:
        case QEvent::FocusIn:
            // The field moves its part while it handles the event, after this filter.
            QMetaObject::invokeMethod(this, &PartAnnouncer::AnnounceIfMoved, Qt::QueuedConnection);
            break;
        default:
            break;
        }
        return false;
    }

private:
    void AnnounceIfMoved() {
        const int part = field.currentSectionIndex();
        if (part == lastPart)
            return;
        lastPart = part;
        if (!field.hasFocus() || !QAccessible::isActive())
            return;
        QAccessibleEvent named(&field, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&named);
        const auto [start, end] = CurrentPartOffsets(field);
        QAccessibleTextSelectionEvent selected(&field, start, end);
        QAccessible::updateAccessibility(&selected);
    }

    QDateTimeEdit& field;
    int lastPart = -1;
};

} // namespace

void AnnounceTimeParts(QDateTimeEdit& field) {
    new PartAnnouncer(field);
}

QAccessibleInterface* TimeFieldInterface(QObject* object) {
    auto* field = qobject_cast<QTimeEdit*>(object);
    return field ? new TimeFieldAccessible(field) : nullptr;
}
