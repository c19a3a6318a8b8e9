/*
 * Paints a static control as either a bitmap or word-wrapped text, in colours asked from the
 * parent Dialog at each paint. The setters store the new content and request a repaint, and
 * paintEvent does the drawing. A bitmap takes precedence over text, and simple mode drops the
 * bitmap, the background brush and the wrapping.
 */
#include "platform/ui/StaticControl.h"

#include "platform/ui/Dialog.h"

#include <QPainter>

namespace platform {

// An ampersand is dropped and the character after it kept: "&Set" shows "Set" and "A && B" shows
// "A & B". One before a space or at the end stays.
QString DisplayedStaticText(const std::string& text) {
    const QString source = QString::fromStdString(text);
    QString shown;
    for (qsizetype i = 0; i < source.size(); ++i) {
        if (source[i] == u'&' && i + 1 < source.size() && source[i + 1] != u' ') {
            ++i;
        }
        shown += source[i];
    }
    return shown;
}

StaticControl::StaticControl(QWidget* parent) : QWidget(parent) {}

void StaticControl::SetText(const std::string& newText) {
    text = newText;
    update();
}

void StaticControl::SetBitmap(const QPixmap& newBitmap) {
    bitmap = newBitmap;
    // A null bitmap leaves the size alone and brings the text back.
    if (!bitmap.isNull())
        resize(bitmap.size());
    update();
}

void StaticControl::MakeSimple() {
    if (simple && bitmap.isNull())
        return;
    simple = true;
    bitmap = QPixmap();
    update();
}

Dialog* StaticControl::OwnerDialog() const {
    return dynamic_cast<Dialog*>(parentWidget());
}

void StaticControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    ControlColors colors;
    // Without a Dialog as direct parent, the defaults apply: the widget's own font and black text.
    if (Dialog* dialog = OwnerDialog())
        colors = dialog->ControlColorsFor(this);

    if (!bitmap.isNull()) {
        painter.drawPixmap(0, 0, bitmap);
        return;
    }
    if (!simple && colors.brush.style() != Qt::NoBrush) {
        painter.setBrushOrigin(0, 0);
        painter.fillRect(rect(), colors.brush);
    }
    painter.setFont(colors.font.value_or(font()));
    lastTextColor = colors.textColor.value_or(QColor(Qt::black));
    const QString shown = DisplayedStaticText(text);
    if (!colors.transparentText && colors.textBackground) {
        const QRect box = painter.fontMetrics().boundingRect(rect(), Qt::TextWordWrap, shown);
        painter.fillRect(box, *colors.textBackground);
    }
    painter.setPen(lastTextColor);
    if (simple) {
        // The baseline follows the label font alone: a fallback font with a taller line (CJK)
        // would otherwise push the letters below the label's bottom edge.
        painter.drawText(QPoint(0, painter.fontMetrics().ascent()), shown);
        return;
    }
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, shown);
}

} // namespace platform
