// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/Veil.h"

#include "resources/dialogs/Veil.h"

#include <QEvent>

namespace {
// 220 of 255: dark enough to set the question apart, light enough to keep the window readable.
constexpr int veilAlpha = 220;
} // namespace

Veil::Veil() : Dialog(dialogs::Veil::Number) {}

bool Veil::OnInitDialog() {
    brush = QBrush(QColor(50, 50, 50, veilAlpha));
    // Created as a window owned by the main window; it becomes a child covering the owner's
    // client area, in front of the pages, and follows the owner's size.
    if (QWidget* owner = parentWidget()) {
        setParent(owner, Qt::Widget);
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        setGeometry(owner->rect());
        owner->installEventFilter(this);
        raise();
    }
    return true;
}

bool Veil::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return Dialog::eventFilter(watched, event);
}

platform::ControlColors Veil::OnCtlColor(QWidget* control) {
    platform::ControlColors colors = Dialog::OnCtlColor(control);
    if (control == this)
        colors.brush = brush;
    return colors;
}
