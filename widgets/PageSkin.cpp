// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/PageSkin.h"

#include "platform/desktop/Fonts.h"
#include "platform/desktop/ResourceImages.h"
#include "platform/forms/Form.h"
#include "widgets/StaticControl.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include <map>
#include <utility>

QBrush PatternBrush(int number) {
    // Each pattern is turned into the painter's own pixel format once and shared by every window
    // that uses it, so that no fill converts the whole pattern again (in worker threads).
    static std::map<int, QImage> patterns;
    auto found = patterns.find(number);
    if (found == patterns.end()) {
        QImage pattern = platform::DecodeImageResource("BITMAP", number);
        // Opaque pixels are the same bits in both formats; any other is converted in place, so
        // only the converted pixels are kept.
        if (pattern.format() == QImage::Format_RGB32)
            pattern.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
        else
            pattern = std::move(pattern).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        found = patterns.emplace(number, std::move(pattern)).first;
    }
    return found->second.isNull() ? QBrush(Qt::white) : QBrush(found->second);
}

QFont LabelFont() {
    return platform::HeavyLabelFont(19);
}

QFont TabFont() {
    return platform::HeavyLabelFont(20);
}

void ApplySimpleLabelStyle(const platform::Form& window, const std::vector<int>& labelIds) {
    for (const int id : labelIds)
        if (auto* label = dynamic_cast<StaticControl*>(window.ControlNumbered(id)))
            label->MakeSimple();
}

ControlColors LabelColors(const QBrush& background, const QFont& labelFont) {
    ControlColors colors;
    colors.brush = background;
    colors.transparentText = true;
    colors.font = labelFont;
    return colors;
}

ControlColors WhiteLabelColors(const QBrush& background, const QFont& labelFont) {
    ControlColors colors = LabelColors(background, labelFont);
    colors.textColor = QColor(255, 255, 255);
    return colors;
}

void PaintBackground(QWidget& window, const QPaintEvent& event, const QBrush& background) {
    QPainter painter(&window);
    // A pattern repeats from the window's own top-left corner.
    painter.setBrushOrigin(0, 0);
    // Each part on its own: a small repaint stays on this thread instead of filling the whole
    // window through the clip with the painter's helper threads.
    for (const QRect& part : event.region())
        painter.fillRect(part, background);
}

void DrawSkinFocusFrame(QPainter& painter, const QRect& rect) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 157, 201), 2));
    painter.setBrush(Qt::NoBrush);
    // Inside the one-pixel border, rounded like the faces.
    painter.drawRoundedRect(QRectF(rect).adjusted(2, 2, -2, -2), 3, 3);
    painter.restore();
}
