// SPDX-License-Identifier: GPL-3.0-or-later
// The button faces, the clock dial and the program icon.

#include "FacesAndDial.h"

#include "BrandDrawing.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace artwork {

// A rounded face with transparent corners, a soft vertical gradient and a thin shine along the
// top edge, as the buttons stretch it over themselves.
QImage ButtonFace(const FaceColours& colours) {
    QImage face = TransparentImage(100, 26);
    QPainter painter(&face);
    painter.setRenderHint(QPainter::Antialiasing);
    // ButtonShape insets the outline by half a pixel, so a one-pixel pen covers whole pixels: here
    // the line runs from 0.5 to 99.5 across.
    const QPainterPath shape = ButtonShape(face.size());

    QLinearGradient fill(0, 0, 0, face.height());
    fill.setColorAt(0, colours.top);
    fill.setColorAt(1, colours.bottom);
    painter.fillPath(shape, fill);

    // The shine fades out at half height, y = 13, so stroking the whole inner outline leaves a
    // visible line along the upper part only.
    QLinearGradient shine(0, 1, 0, face.height() / 2.0);
    shine.setColorAt(0, colours.shine);
    shine.setColorAt(1, Qt::transparent);
    painter.setPen(QPen(QBrush(shine), 1));
    // A shape 2 pixels smaller, moved by 1, lies just inside the border, from 1.5 to 98.5 across.
    painter.drawPath(ButtonShape(face.size() - QSizeF(2, 2)).translated(1, 1));

    painter.setPen(QPen(colours.border, 1));
    painter.drawPath(shape);
    return face;
}

// A 170x170 dial centred at (85,85), 160 pixels across: dark ring, light face, twelve hour
// marks (the quarters bolder, twelve o'clock in orange), minute ticks, and a faint shadow.
QImage ClockDial() {
    QImage dial = TransparentImage(170, 170);
    QPainter painter(&dial);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QPointF centre(85, 85);

    // The shadow is centred 1.5 lower than the dial, so more of it shows below. Its lower edge is
    // 85 + 1.5 + 83.5 = 170, exactly the image's height.
    QRadialGradient shadow(centre + QPointF(0, 1.5), 84);
    shadow.setColorAt(78.0 / 84, QColor(0, 0, 0, 90));
    shadow.setColorAt(1, QColor(0, 0, 0, 0));
    painter.setBrush(shadow);
    painter.drawEllipse(centre + QPointF(0, 1.5), 83.5, 83.5);

    QLinearGradient ring(0, 5, 0, 165);
    ring.setColorAt(0, QColor(84, 80, 77));
    ring.setColorAt(0.5, QColor(38, 36, 34));
    ring.setColorAt(1, QColor(14, 13, 12));
    painter.setBrush(ring);
    painter.drawEllipse(centre, 80, 80);

    // The face drawn next has radius 71.5 and covers all but a 1.5 pixel orange line inside the
    // dark ring.
    painter.setBrush(QColor(brandOrange));
    painter.drawEllipse(centre, 73, 73);

    QRadialGradient face(centre - QPointF(0, 24), 100);
    face.setColorAt(0, QColor(255, 255, 253));
    face.setColorAt(0.7, QColor(240, 239, 236));
    face.setColorAt(1, QColor(214, 212, 208));
    painter.setBrush(face);
    painter.drawEllipse(centre, 71.5, 71.5);

    // Darkening starts at 0.9 of the radius, about 64. The marks are drawn afterwards, so it does
    // not dim them.
    QRadialGradient innerShadow(centre, 71.5);
    innerShadow.setColorAt(0.9, QColor(0, 0, 0, 0));
    innerShadow.setColorAt(1, QColor(0, 0, 0, 40));
    painter.setBrush(innerShadow);
    painter.drawEllipse(centre, 71.5, 71.5);

    for (int minute = 0; minute < 60; ++minute) {
        painter.save();
        painter.translate(centre);
        // Each minute turns 6 degrees clockwise from twelve, so minute 15 points to three o'clock.
        // Save and restore keep the turns from adding up.
        painter.rotate(minute * 6);
        // Quarters are tested first because multiples of 15 are also multiples of 5.
        if (minute % 15 == 0) {
            painter.setBrush(minute == 0 ? QColor(brandOrangeDeep) : QColor(22, 21, 20));
            painter.drawRoundedRect(QRectF(-2.75, -68, 5.5, 15), 1, 1);
        } else if (minute % 5 == 0) {
            painter.setBrush(QColor(40, 38, 36));
            painter.drawRoundedRect(QRectF(-1.25, -68, 2.5, 10), 0.6, 0.6);
        } else {
            painter.setBrush(QColor(150, 147, 142));
            painter.drawRect(QRectF(-0.5, -68, 1, 3.5));
        }
        painter.restore();
    }

    const double capHeight = 6;
    // Half the word's width is taken off 85 to centre it. It spans 108 to 114 down, clear of the
    // six o'clock mark, which begins at 138.
    DrawWordmark(painter, QPointF(85 - WordmarkWidth(capHeight) / 2, 108), capHeight,
                 QColor(120, 116, 110));
    return dial;
}

// Shapes scale with the size, but the border stays one pixel wide. The lens radius is 0.36 of the
// size and DrawLensMark leaves out the aperture ring below radius 9, so the 16 pixel icon (5.76)
// lacks it and the 32 pixel one (11.52) has it.
QImage IconImage(int size) {
    QImage icon = TransparentImage(size, size);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    const QRectF square(0.5, 0.5, s - 1, s - 1);
    QLinearGradient fill(0, 0, 0, s);
    fill.setColorAt(0, QColor(brandOrangeLight));
    fill.setColorAt(1, QColor(brandOrangeDeep));
    painter.setBrush(fill);
    painter.setPen(QPen(QColor(150, 60, 6), 1));
    painter.drawRoundedRect(square, s * 0.22, s * 0.22);
    DrawLensMark(painter, QPointF(s / 2, s / 2), s * 0.36, Qt::white);
    return icon;
}

} // namespace artwork
