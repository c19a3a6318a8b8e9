// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/SkinnedEdit.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextLayout>

namespace {

// Fills `area` of `surface` (the box or its viewport) with the brush of `look`.
void PaintBackground(QWidget& box, QWidget& surface, const QRect& area, const ControlColors& look) {
    QPainter painter(&surface);
    // A pattern brush lines up with the background of the window the box lies in.
    QWidget* window = box.parentWidget();
    // The surface's corner is mapped into the parent's coordinates and negated, which puts the
    // brush origin at the parent's corner. A surface at (30, 12) gets origin (-30, -12), so a
    // tiled pattern runs on without a seam. A box without a parent starts the pattern at its own
    // corner.
    painter.setBrushOrigin(window ? -surface.mapTo(window, QPoint(0, 0)) : QPoint(0, 0));
    painter.fillRect(area, look.brush);
}

// A true result also guarantees that textBackground holds a value, which both paint handlers rely
// on when they dereference it.
bool WantsTextBackground(const ControlColors& colors) {
    return colors.textBackground && !colors.transparentText;
}

// Runs during painting, so it leaves the palette alone once the colour matches; changing a palette
// can itself ask for another repaint.
void UseTextColor(QWidget& box, const ControlColors& colors) {
    if (!colors.textColor || box.palette().color(QPalette::Text) == *colors.textColor)
        return;
    QPalette palette = box.palette();
    palette.setColor(QPalette::Text, *colors.textColor);
    box.setPalette(palette);
}

// The box's own fill stays out of the way of the window's brush.
void ClearBase(QWidget& box) {
    QPalette palette = box.palette();
    palette.setBrush(QPalette::Base, Qt::transparent);
    box.setPalette(palette);
}

} // namespace

SkinnedStatusLine::SkinnedStatusLine(QWidget* parent) : QLineEdit(parent) {
    setReadOnly(true);
    setFrame(false);
    setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    ClearBase(*this);
}

void SkinnedStatusLine::SetLook(const ControlColors& chosen) {
    look = chosen;
    update();
}

// The order matters: the brush goes down first, then the text background, and the base class draws
// the letters last, with the palette colour set just before.
void SkinnedStatusLine::paintEvent(QPaintEvent* event) {
    if (look) {
        PaintBackground(*this, *this, event->rect(), *look);
        if (WantsTextBackground(*look) && !displayText().isEmpty()) {
            const QFontMetrics metrics = fontMetrics();
            // The filled rectangle is only as large as the text. In a 200 x 20 contents rectangle,
            // a text 80 wide and 16 high is filled from (60, 2).
            QRect text(0, 0, metrics.horizontalAdvance(displayText()), metrics.height());
            text.moveCenter(contentsRect().center());
            // This temporary painter ends with the statement, before the base class opens its own
            // on the same widget.
            QPainter(this).fillRect(text, *look->textBackground);
        }
        UseTextColor(*this, *look);
    }
    QLineEdit::paintEvent(event);
}

SkinnedNotesBox::SkinnedNotesBox(QWidget* parent) : QPlainTextEdit(parent) {
    setReadOnly(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    document()->setDocumentMargin(0);
    viewport()->setAutoFillBackground(false);
    ClearBase(*this);
}

void SkinnedNotesBox::SetLook(const ControlColors& chosen) {
    look = chosen;
    // The text is painted on the viewport, so that is the widget to repaint.
    viewport()->update();
}

void SkinnedNotesBox::paintEvent(QPaintEvent* event) {
    if (look) {
        PaintBackground(*this, *viewport(), event->rect(), *look);
        if (WantsTextBackground(*look)) {
            QPainter painter(viewport());
            PaintTextBackground(painter, *look->textBackground);
        }
        UseTextColor(*this, *look);
    }
    QPlainTextEdit::paintEvent(event);
}

void SkinnedNotesBox::PaintTextBackground(QPainter& painter, const QColor& color) {
    // Block geometry comes in content coordinates; this offset turns it into viewport coordinates,
    // so the fill follows scrolling.
    const QPointF offset = contentOffset();
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        const QRectF place = blockBoundingGeometry(block).translated(offset);
        if (place.top() > viewport()->height())
            break;
        const QTextLayout* layout = block.layout();
        const QPointF origin = place.topLeft() + layout->position();
        // The natural rectangle covers just the text of a line, so a short line gets a short fill.
        // It is relative to the layout: with the origin at y 10, a line at y 14 is filled from y
        // 24.
        for (int i = 0; i < layout->lineCount(); ++i)
            painter.fillRect(layout->lineAt(i).naturalTextRect().translated(origin), color);
    }
}
