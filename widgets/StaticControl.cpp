// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/StaticControl.h"

#include "platform/desktop/Fonts.h"

#include <QPainter>

// Draws either a picture or a wrapped label whose shortcut marks are stripped first: "A&&B"
// becomes "A&B", while an ampersand at the end or before a space stays. A new text or look goes
// through FitText, which moves the widget and keeps the font that fits, and painting then uses
// that font. Measuring and drawing share the stripped text and the layout flags, so they must
// change together. A held picture takes precedence over the text in both fitting and painting.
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
    FitText();
    update();
}

TextBox StaticControl::Layout() {
    return {Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, QSize(0, 0)};
}

void StaticControl::SetLook(const ControlColors& chosen) {
    look = chosen;
    // FitText can return early, without a template place or with a picture held, and the font
    // fitted for the old look would then still override the new one.
    fittedFont.reset();
    FitText();
    update();
}

ControlColors StaticControl::Look() {
    if (look)
        return *look;
    // The system's face colours, as a plain window draws its statics.
    ControlColors face;
    face.brush = palette().window();
    face.textColor = palette().windowText().color();
    return face;
}

QFont StaticControl::ChosenFont() {
    return platform::WithLanguageFaces(Look().font.value_or(font()));
}

QFont StaticControl::TextFont() {
    return fittedFont.value_or(ChosenFont());
}

void StaticControl::FitText() {
    // Until a valid template place is set, the control keeps its geometry and draws in the chosen
    // font.
    if (!templatePlace.isValid())
        return;
    // A picture keeps its own size at its template place's corner.
    if (!bitmap.isNull()) {
        setGeometry(QRect(templatePlace.topLeft(), bitmap.size()));
        return;
    }
    const FittedText fitted =
        FitTextToRoom(*this, templatePlace, DisplayedStaticText(text), ChosenFont(), Layout());
    // Font and place are one answer and are applied together: a shrunk font may fit only in the
    // grown rectangle.
    fittedFont = fitted.font;
    setGeometry(fitted.place);
}

void StaticControl::SetBitmap(const QPixmap& newBitmap) {
    bitmap = newBitmap;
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

void StaticControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const ControlColors colors = Look();

    if (!bitmap.isNull()) {
        // The picture is drawn unscaled and before any fill, so its transparent parts show what
        // lies behind the control. The last text colour stays unchanged.
        painter.drawPixmap(0, 0, bitmap);
        return;
    }
    if (!simple && colors.brush.style() != Qt::NoBrush) {
        painter.setBrushOrigin(0, 0);
        painter.fillRect(rect(), colors.brush);
    }
    painter.setFont(fittedFont.value_or(platform::WithLanguageFaces(colors.font.value_or(font()))));
    lastTextColor = colors.textColor.value_or(QColor(Qt::black));
    const QString shown = DisplayedStaticText(text);
    if (!colors.transparentText && colors.textBackground) {
        // Measured with the font set above and the same wrapping as the drawing, so the fill
        // covers the wrapped text and not the whole control.
        const QRect box = painter.fontMetrics().boundingRect(rect(), Qt::TextWordWrap, shown);
        painter.fillRect(box, *colors.textBackground);
    }
    painter.setPen(lastTextColor);
    painter.drawText(rect(), Layout().flags, shown);
}
