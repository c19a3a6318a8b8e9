// SPDX-License-Identifier: GPL-3.0-or-later
// The brand colours, blank images, the logo and the button shape shared by the pictures.

#include "BrandDrawing.h"

#include <QPainterPathStroker>
#include <QRadialGradient>
#include <QTransform>

#include <algorithm>
#include <initializer_list>

namespace artwork {

namespace {

// The word "ACTION" as an outline with a cap height of 1, slanted forward. Letters are centre
// lines given weight by a stroke; cutting to the cap band turns the pointed joins into flat tips.
QPainterPath Wordmark() {
    constexpr double weight = 0.27;
    constexpr double half = weight / 2;
    constexpr double tracking = 0.2;
    QPainterPath lines;
    double x = 0;
    const auto polyline = [&](std::initializer_list<QPointF> points) {
        auto it = points.begin();
        lines.moveTo(*it + QPointF(x, 0));
        for (++it; it != points.end(); ++it)
            lines.lineTo(*it + QPointF(x, 0));
    };

    polyline({{0, 1.2}, {0.45, -0.2}, {0.9, 1.2}});
    polyline({{0.2, 0.68}, {0.7, 0.68}});
    x += 0.9 + tracking;

    lines.arcMoveTo(QRectF(x + half, half, 1 - weight, 1 - weight), 45);
    lines.arcTo(QRectF(x + half, half, 1 - weight, 1 - weight), 45, 270);
    x += 0.86 + tracking; // the open side of the C takes part of the gap

    polyline({{0, half}, {0.84, half}});
    polyline({{0.42, half}, {0.42, 1}});
    x += 0.84 + tracking;

    polyline({{half, 0}, {half, 1}});
    x += weight + tracking;

    lines.addEllipse(QRectF(x + half, half, 1 - weight, 1 - weight));
    x += 1 + tracking;

    polyline({{half, 1.2}, {half, 0}, {0.86 - half, 1}, {0.86 - half, -0.2}});
    x += 0.86;

    // Curves are flattened to lines when stroked and clipped, so that is done at 100 times the
    // size to keep the round letters round.
    constexpr double fine = 100;
    const QTransform enlarge = QTransform::fromScale(fine, fine);
    QPainterPathStroker stroker;
    stroker.setWidth(weight * fine);
    stroker.setCapStyle(Qt::FlatCap);
    stroker.setJoinStyle(Qt::MiterJoin);
    stroker.setMiterLimit(8);
    QPainterPath band;
    band.addRect(QRectF(-1, 0, x + 2, 1));
    const QPainterPath upright =
        stroker.createStroke(enlarge.map(lines)).intersected(enlarge.map(band)).simplified();
    return QTransform(1 / fine, 0, -0.2 / fine, 1 / fine, 0.2, 0).map(upright);
}

} // namespace

QImage RgbImage(int width, int height, QRgb fill) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

QImage TransparentImage(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void DrawWordmark(QPainter& painter, QPointF topLeft, double capHeight, QColor colour) {
    const QTransform place = QTransform::fromScale(capHeight, capHeight) *
                             QTransform::fromTranslate(topLeft.x(), topLeft.y());
    painter.fillPath(place.map(Wordmark()), colour);
}

double WordmarkWidth(double capHeight) {
    return Wordmark().boundingRect().width() * capHeight;
}

void DrawLensMark(QPainter& painter, QPointF centre, double radius, QColor ring) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);

    painter.setBrush(ring);
    painter.drawEllipse(centre, radius, radius);

    const double body = radius * 0.74;
    QRadialGradient glass(centre - QPointF(body, body) * 0.35, body * 1.5);
    glass.setColorAt(0, QColor(72, 66, 62));
    glass.setColorAt(0.55, QColor(lensBody));
    glass.setColorAt(1, QColor(4, 4, 4));
    painter.setBrush(glass);
    painter.drawEllipse(centre, body, body);

    if (radius >= 9) {
        QPen aperture(QColor(brandOrange), radius * 0.09);
        painter.setPen(aperture);
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(centre, radius * 0.38, radius * 0.38);
        painter.setPen(Qt::NoPen);
    }

    painter.setBrush(QColor(255, 255, 255, 215));
    const double glint = std::max(radius * 0.13, 0.9);
    painter.drawEllipse(centre - QPointF(radius, radius) * 0.3, glint, glint);
    painter.restore();
}

QPainterPath ButtonShape(QSizeF size) {
    QPainterPath shape;
    shape.addRoundedRect(QRectF(QPointF(0.5, 0.5), size - QSizeF(1, 1)), 6.5, 6.5);
    return shape;
}

} // namespace artwork
