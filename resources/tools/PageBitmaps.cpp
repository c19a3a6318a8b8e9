// SPDX-License-Identifier: GPL-3.0-or-later
// The skin bitmaps: paper, button, tab strip, divider, page background and header.

#include "PageBitmaps.h"

#include "BrandDrawing.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>
#include <vector>

namespace artwork {

namespace {

struct Rgb {
    double r, g, b;
};

Rgb ToRgb(QRgb c) {
    return {double(qRed(c)), double(qGreen(c)), double(qBlue(c))};
}

Rgb Mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

double Smoothstep(double edge0, double edge1, double x) {
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// Ordered dithering hides the banding of long 8-bit gradients; its 4-pixel period divides the
// 500-pixel widths, so tiled pictures stay seamless.
QRgb Dithered(Rgb c, int x, int y) {
    static constexpr std::array<std::array<int, 4>, 4> bayer{
        {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}}};
    const double offset = (bayer[y % 4][x % 4] + 0.5) / 16.0 - 0.5;
    const auto channel = [offset](double v) {
        return std::clamp(int(std::lround(v + offset)), 0, 255);
    };
    return qRgb(channel(c.r), channel(c.g), channel(c.b));
}

} // namespace

// A 10x10 tile of very light greys. Periodic waves plus hashed jitter give a soft paper grain
// that repeats without a visible grid; the values are stretched to span exactly 238 to 249.
QImage PaperTile() {
    constexpr int size = 10;
    std::array<double, size * size> grain{};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double angle = 2 * std::numbers::pi / size;
            std::uint32_t h = std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u;
            h = (h ^ (h >> 13)) * 1274126177u;
            const double jitter = double((h ^ (h >> 16)) & 0xFF) / 255.0 - 0.5;
            grain[y * size + x] = 0.6 * std::sin(angle * (x + 2 * y)) +
                                  0.4 * std::cos(angle * (3 * x - y)) + 1.6 * jitter;
        }
    }
    const auto [low, high] = std::minmax_element(grain.begin(), grain.end());
    QImage tile = RgbImage(size, size, Qt::white);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double t = (grain[y * size + x] - *low) / (*high - *low);
            const int v = 238 + int(std::lround(t * 11));
            tile.setPixel(x, y, qRgb(v, v, v + 1));
        }
    }
    return tile;
}

// Only the size of this bitmap matters to the buttons; it still shows the button shape.
QImage ButtonImage() {
    QImage image = RgbImage(100, 26, stripBody);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(ButtonShape(image.size()), Qt::white);
    return image;
}

// The rows of the tab strip from top to bottom: orange rims around a flat dark body, with a
// short shadow under the top rim so the strip looks inset.
QImage TabStrip() {
    QImage strip = RgbImage(500, 43, stripBody);
    const std::vector<std::pair<int, QRgb>> rows{
        {0, qRgb(255, 186, 104)}, {1, brandOrangeLight},  {2, brandOrange},
        {3, brandOrangeDeep},     {4, qRgb(92, 44, 14)},  {5, qRgb(14, 12, 11)},
        {6, qRgb(20, 18, 17)},    {7, qRgb(25, 22, 21)},  {37, qRgb(24, 22, 20)},
        {38, qRgb(60, 32, 14)},   {39, brandOrangeDeep},  {40, brandOrange},
        {41, brandOrangeLight},   {42, qRgb(186, 80, 12)}};
    for (const auto& [y, colour] : rows)
        for (int x = 0; x < strip.width(); ++x)
            strip.setPixel(x, y, colour);
    return strip;
}

// A groove cut into the strip body: a light line with a dark shadow, fading out at both ends.
QImage Divider() {
    QImage image = RgbImage(31, 26, stripBody);
    for (int y = 0; y < image.height(); ++y) {
        const double strength =
            std::pow(std::sin(std::numbers::pi * (y + 0.5) / image.height()), 1.5);
        const Rgb body = ToRgb(stripBody);
        image.setPixel(15, y, Dithered(Mix(body, {150, 144, 138}, strength), 15, y));
        image.setPixel(16, y, Dithered(Mix(body, {6, 5, 5}, strength * 0.7), 16, y));
    }
    return image;
}

// The settings pages: warm near-black at the top through ember brown to orange at the bottom.
QImage PageBackground() {
    QImage page = RgbImage(500, 394, Qt::black);
    const Rgb top{24, 21, 19};
    const Rgb ember{118, 54, 18};
    const Rgb bottom{240, 118, 24};
    for (int y = 0; y < page.height(); ++y) {
        const double t = double(y) / (page.height() - 1);
        const Rgb dark = Mix(top, ember, Smoothstep(0.05, 0.75, t));
        const Rgb colour = Mix(dark, bottom, std::pow(Smoothstep(0.35, 1.0, t), 1.3));
        for (int x = 0; x < page.width(); ++x)
            page.setPixel(x, y, Dithered(colour, x, y));
    }
    return page;
}

// The main window's header: a dark band with a fine diagonal weave (4-pixel period, so it tiles
// at 500 pixels). The logo sits in the top 47 rows, which the settings page leaves uncovered,
// and starts 30 pixels in, as the window is a little wider than 500 and repeats the left edge.
QImage Header() {
    QImage image = RgbImage(500, 57, Qt::black);
    for (int y = 0; y < image.height(); ++y) {
        const double t = double(y) / (image.height() - 1);
        const Rgb base = Mix({38, 34, 32}, {18, 16, 15}, t);
        for (int x = 0; x < image.width(); ++x) {
            const double weave = ((x + y) % 4 == 0) ? 2.5 : ((x + 3 * y) % 4 == 0 ? -1.5 : 0);
            image.setPixel(x, y, Dithered({base.r + weave, base.g + weave, base.b + weave}, x, y));
        }
    }
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRect(0, 0, image.width(), 1), QColor(255, 255, 255, 18));
    DrawLensMark(painter, QPointF(46.5, 22.5), 15, QColor(brandOrange));
    DrawWordmark(painter, QPointF(72, 16), 14, QColor(246, 244, 240));
    return image;
}

} // namespace artwork
