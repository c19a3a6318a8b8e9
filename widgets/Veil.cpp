// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/Veil.h"

#include "resources/dialogs/VeilTable.h"
#include "widgets/ControlMakers.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

namespace {
// 220 of 255: dark enough to set the question apart, light enough to keep the window readable.
constexpr int veilAlpha = 220;
} // namespace

Veil::Veil(QWidget* owner)
    : brush(QColor(50, 50, 50, veilAlpha)),
      form(*this, dialogs::Veil::Template, ControlsOfKind(*this)) {
    hide();
    QWidget* covered = owner ? owner : platform::Form::MainWindow();
    if (!covered) {
        form.Place(nullptr);
        return;
    }
    // As a plain child widget the veil uses the owner's coordinates, so the owner's rect() covers
    // it exactly.
    setParent(covered, Qt::Widget);
    setGeometry(covered->rect());
    covered->installEventFilter(this);
    raise();
}

void Veil::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // The rectangles of a region don't overlap, so each pixel is blended once per paint. White
    // behind the veil comes out near 78 per channel: 50 * 220/255 + 255 * 35/255.
    for (const QRect& part : event->region())
        painter.fillRect(part, brush);
}

bool Veil::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    // The base class returns false, so the owner still handles its own resize.
    return QWidget::eventFilter(watched, event);
}
