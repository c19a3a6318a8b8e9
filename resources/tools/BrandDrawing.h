// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the pictures share: the brand colours, blank images, the logo and the button shape.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QSizeF>

namespace artwork {

// Colours shared by the pictures, so the header, the strip and the pages read as one product.
inline constexpr QRgb stripBody = qRgb(28, 25, 23);
inline constexpr QRgb brandOrange = qRgb(242, 122, 26);
inline constexpr QRgb brandOrangeLight = qRgb(255, 168, 76);
inline constexpr QRgb brandOrangeDeep = qRgb(214, 92, 14);
inline constexpr QRgb lensBody = qRgb(16, 15, 14);

QImage RgbImage(int width, int height, QRgb fill);
QImage TransparentImage(int width, int height);

void DrawWordmark(QPainter& painter, QPointF topLeft, double capHeight, QColor colour);
double WordmarkWidth(double capHeight);

// The lens mark: a ringed lens with an aperture ring and a glint. The ring colour changes with
// what it sits on (orange on the dark header, white on the orange icon).
void DrawLensMark(QPainter& painter, QPointF centre, double radius, QColor ring);

QPainterPath ButtonShape(QSizeF size);

} // namespace artwork
