// SPDX-License-Identifier: GPL-3.0-or-later
#include "firmware/SkinnedEdit.h"

#include "platform/ui/Dialog.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextLayout>

#include <optional>

namespace {

// Fills `area` of `surface` (the box or its viewport) as the box's window asks and gives the
// colours it answered; none when the box is not in a window of the program.
std::optional<platform::ControlColors> PaintBackground(QWidget& box, QWidget& surface,
                                                       const QRect& area) {
    auto* window = dynamic_cast<platform::Dialog*>(box.parentWidget());
    if (!window)
        return std::nullopt;
    const platform::ControlColors colors = window->ControlColorsFor(&box);
    QPainter painter(&surface);
    // A pattern brush lines up with the window's own background.
    painter.setBrushOrigin(-surface.mapTo(window, QPoint(0, 0)));
    painter.fillRect(area, colors.brush);
    return colors;
}

bool WantsTextBackground(const platform::ControlColors& colors) {
    return colors.textBackground && !colors.transparentText;
}

// Called while painting. Setting a palette asks for another repaint, so it is done only when the
// colour differs; otherwise each paint would bring on the next.
void UseTextColor(QWidget& box, const platform::ControlColors& colors) {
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

SkinnedStatusLine::SkinnedStatusLine() {
    setReadOnly(true);
    setFrame(false);
    setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    ClearBase(*this);
}

void SkinnedStatusLine::paintEvent(QPaintEvent* event) {
    if (const auto colors = PaintBackground(*this, *this, event->rect())) {
        if (WantsTextBackground(*colors) && !displayText().isEmpty()) {
            const QFontMetrics metrics = fontMetrics();
            QRect text(0, 0, metrics.horizontalAdvance(displayText()), metrics.height());
            text.moveCenter(contentsRect().center());
            QPainter(this).fillRect(text, *colors->textBackground);
        }
        UseTextColor(*this, *colors);
    }
    QLineEdit::paintEvent(event);
}

SkinnedNotesBox::SkinnedNotesBox() {
    setReadOnly(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    document()->setDocumentMargin(0);
    viewport()->setAutoFillBackground(false);
    ClearBase(*this);
}

void SkinnedNotesBox::paintEvent(QPaintEvent* event) {
    if (const auto colors = PaintBackground(*this, *viewport(), event->rect())) {
        if (WantsTextBackground(*colors)) {
            QPainter painter(viewport());
            PaintTextBackground(painter, *colors->textBackground);
        }
        UseTextColor(*this, *colors);
    }
    QPlainTextEdit::paintEvent(event);
}

void SkinnedNotesBox::PaintTextBackground(QPainter& painter, const QColor& color) {
    // Block geometry is relative to the document; the content offset moves it to where the block
    // appears in the viewport.
    const QPointF offset = contentOffset();
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        const QRectF place = blockBoundingGeometry(block).translated(offset);
        // Blocks run downwards, so the first one that starts below the viewport ends the work.
        if (place.top() > viewport()->height())
            break;
        const QTextLayout* layout = block.layout();
        const QPointF origin = place.topLeft() + layout->position();
        // The natural rectangle covers only the width the text takes up, so the colour ends with
        // each line's text. It is relative to the block's layout, hence the shift by `origin`.
        for (int i = 0; i < layout->lineCount(); ++i)
            painter.fillRect(layout->lineAt(i).naturalTextRect().translated(origin), color);
    }
}
