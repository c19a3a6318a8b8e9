// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/PlainButton.h"

#include <QMouseEvent>
#include <QPainter>

PlainButton::PlainButton(QWidget* parent) : SkinnedButton(parent) {}

void PlainButton::paintEvent(QPaintEvent* event) {
    SkinnedButton::paintEvent(event);

    QPainter painter(this);
    painter.setFont(font());
    const QString second = QStringLiteral("         ") + text().left(259);
    const QFontMetrics metrics = painter.fontMetrics();
    const QSize extent(metrics.horizontalAdvance(second), metrics.height());
    const QRect box(0, 0, 75, 24);
    int x = (box.left() + box.left() + box.width()) / 2 - extent.width() / 2;
    int y = (box.top() + box.top() + box.height()) / 2 - extent.height() / 2;
    if (isDown())
        ++x, ++y;
    const QRect place(QPoint(x, y), extent);
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic | Qt::TextDontClip;
    if (!isEnabled()) {
        // The system's embossed look for disabled text.
        painter.setPen(SystemColors::buttonHighlight);
        painter.drawText(place.translated(1, 1), flags, second);
        painter.setPen(SystemColors::buttonShadow);
    } else {
        painter.setPen(captionColor);
    }
    painter.drawText(place, flags, second);
}

// Pointer movement is swallowed: a hover button always looks as at rest, pressed or focused.
void PlainButton::enterEvent(QEnterEvent*) {}
void PlainButton::leaveEvent(QEvent*) {}
void PlainButton::mouseMoveEvent(QMouseEvent* event) {
    // Dragging a pressed button off and back must still work as for any button.
    if (event->buttons() & Qt::LeftButton)
        QAbstractButton::mouseMoveEvent(event);
}
