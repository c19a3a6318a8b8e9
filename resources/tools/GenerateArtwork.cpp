// Draws every picture the program carries and writes them into the folder given on the command
// line. The output is committed under resources/artwork; run scripts/generate-artwork.sh after
// changing a drawing. Everything is drawn from paths (no fonts, no randomness), so the files come
// out byte for byte the same on every machine with the same Qt.

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRadialGradient>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <numbers>
#include <utility>
#include <vector>

namespace {

// Colours shared by the pictures, so the header, the strip and the pages read as one product.
constexpr QRgb stripBody = qRgb(28, 25, 23);
constexpr QRgb brandOrange = qRgb(242, 122, 26);
constexpr QRgb brandOrangeLight = qRgb(255, 168, 76);
constexpr QRgb brandOrangeDeep = qRgb(214, 92, 14);
constexpr QRgb lensBody = qRgb(16, 15, 14);

struct Rgb {
    double r, g, b;
};

Rgb toRgb(QRgb c) {
    return {double(qRed(c)), double(qGreen(c)), double(qBlue(c))};
}

Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

double smoothstep(double edge0, double edge1, double x) {
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// Ordered dithering hides the banding of long 8-bit gradients; its 4-pixel period divides the
// 500-pixel widths, so tiled pictures stay seamless.
QRgb dithered(Rgb c, int x, int y) {
    static constexpr std::array<std::array<int, 4>, 4> bayer{
        {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}}};
    const double offset = (bayer[y % 4][x % 4] + 0.5) / 16.0 - 0.5;
    const auto channel = [offset](double v) {
        return std::clamp(int(std::lround(v + offset)), 0, 255);
    };
    return qRgb(channel(c.r), channel(c.g), channel(c.b));
}

QImage rgbImage(int width, int height, QRgb fill) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

QImage transparentImage(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// --- Logo -------------------------------------------------------------------------------------

// The word "ACTION" as an outline with a cap height of 1, slanted forward. Letters are centre
// lines given weight by a stroke; cutting to the cap band turns the pointed joins into flat tips.
QPainterPath wordmark() {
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

void drawWordmark(QPainter& painter, QPointF topLeft, double capHeight, QColor colour) {
    const QTransform place = QTransform::fromScale(capHeight, capHeight) *
                             QTransform::fromTranslate(topLeft.x(), topLeft.y());
    painter.fillPath(place.map(wordmark()), colour);
}

double wordmarkWidth(double capHeight) {
    return wordmark().boundingRect().width() * capHeight;
}

// The lens mark: a ringed lens with an aperture ring and a glint. The ring colour changes with
// what it sits on (orange on the dark header, white on the orange icon).
void drawLensMark(QPainter& painter, QPointF centre, double radius, QColor ring) {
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

// --- Skin bitmaps -----------------------------------------------------------------------------

// A 10x10 tile of very light greys. Periodic waves plus hashed jitter give a soft paper grain
// that repeats without a visible grid; the values are stretched to span exactly 238 to 249.
QImage paperTile() {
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
    QImage tile = rgbImage(size, size, Qt::white);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double t = (grain[y * size + x] - *low) / (*high - *low);
            const int v = 238 + int(std::lround(t * 11));
            tile.setPixel(x, y, qRgb(v, v, v + 1));
        }
    }
    return tile;
}

QPainterPath buttonShape(QSizeF size) {
    QPainterPath shape;
    shape.addRoundedRect(QRectF(QPointF(0.5, 0.5), size - QSizeF(1, 1)), 6.5, 6.5);
    return shape;
}

// Only the size of this bitmap matters to the buttons; it still shows the button shape.
QImage buttonImage() {
    QImage image = rgbImage(100, 26, stripBody);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(buttonShape(image.size()), Qt::white);
    return image;
}

// The rows of the tab strip from top to bottom: orange rims around a flat dark body, with a
// short shadow under the top rim so the strip looks inset.
QImage tabStrip() {
    QImage strip = rgbImage(500, 43, stripBody);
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
QImage divider() {
    QImage image = rgbImage(31, 26, stripBody);
    for (int y = 0; y < image.height(); ++y) {
        const double strength =
            std::pow(std::sin(std::numbers::pi * (y + 0.5) / image.height()), 1.5);
        const Rgb body = toRgb(stripBody);
        image.setPixel(15, y, dithered(mix(body, {150, 144, 138}, strength), 15, y));
        image.setPixel(16, y, dithered(mix(body, {6, 5, 5}, strength * 0.7), 16, y));
    }
    return image;
}

// The settings pages: warm near-black at the top through ember brown to orange at the bottom.
QImage pageBackground() {
    QImage page = rgbImage(500, 394, Qt::black);
    const Rgb top{24, 21, 19};
    const Rgb ember{118, 54, 18};
    const Rgb bottom{240, 118, 24};
    for (int y = 0; y < page.height(); ++y) {
        const double t = double(y) / (page.height() - 1);
        const Rgb dark = mix(top, ember, smoothstep(0.05, 0.75, t));
        const Rgb colour = mix(dark, bottom, std::pow(smoothstep(0.35, 1.0, t), 1.3));
        for (int x = 0; x < page.width(); ++x)
            page.setPixel(x, y, dithered(colour, x, y));
    }
    return page;
}

// The main window's header: a dark band with a fine diagonal weave (4-pixel period, so it tiles
// at 500 pixels). The logo sits in the top 47 rows, which the settings page leaves uncovered,
// and starts 30 pixels in, as the window is a little wider than 500 and repeats the left edge.
QImage header() {
    QImage image = rgbImage(500, 57, Qt::black);
    for (int y = 0; y < image.height(); ++y) {
        const double t = double(y) / (image.height() - 1);
        const Rgb base = mix({38, 34, 32}, {18, 16, 15}, t);
        for (int x = 0; x < image.width(); ++x) {
            const double weave = ((x + y) % 4 == 0) ? 2.5 : ((x + 3 * y) % 4 == 0 ? -1.5 : 0);
            image.setPixel(x, y, dithered({base.r + weave, base.g + weave, base.b + weave}, x, y));
        }
    }
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRect(0, 0, image.width(), 1), QColor(255, 255, 255, 18));
    drawLensMark(painter, QPointF(46.5, 22.5), 15, QColor(brandOrange));
    drawWordmark(painter, QPointF(72, 16), 14, QColor(246, 244, 240));
    return image;
}

// --- Button faces -----------------------------------------------------------------------------

struct FaceColours {
    QColor top, bottom, border, shine;
};

// A rounded face with transparent corners, a soft vertical gradient and a thin shine along the
// top edge, as the buttons stretch it over themselves.
QImage buttonFace(const FaceColours& colours) {
    QImage face = transparentImage(100, 26);
    QPainter painter(&face);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape = buttonShape(face.size());

    QLinearGradient fill(0, 0, 0, face.height());
    fill.setColorAt(0, colours.top);
    fill.setColorAt(1, colours.bottom);
    painter.fillPath(shape, fill);

    QLinearGradient shine(0, 1, 0, face.height() / 2.0);
    shine.setColorAt(0, colours.shine);
    shine.setColorAt(1, Qt::transparent);
    painter.setPen(QPen(QBrush(shine), 1));
    painter.drawPath(buttonShape(face.size() - QSizeF(2, 2)).translated(1, 1));

    painter.setPen(QPen(colours.border, 1));
    painter.drawPath(shape);
    return face;
}

// --- Clock dial -------------------------------------------------------------------------------

// A 170x170 dial centred at (85,85), 160 pixels across: dark ring, light face, twelve hour
// marks (the quarters bolder, twelve o'clock in orange), minute ticks, and a faint shadow.
QImage clockDial() {
    QImage dial = transparentImage(170, 170);
    QPainter painter(&dial);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QPointF centre(85, 85);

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

    painter.setBrush(QColor(brandOrange));
    painter.drawEllipse(centre, 73, 73);

    QRadialGradient face(centre - QPointF(0, 24), 100);
    face.setColorAt(0, QColor(255, 255, 253));
    face.setColorAt(0.7, QColor(240, 239, 236));
    face.setColorAt(1, QColor(214, 212, 208));
    painter.setBrush(face);
    painter.drawEllipse(centre, 71.5, 71.5);

    QRadialGradient innerShadow(centre, 71.5);
    innerShadow.setColorAt(0.9, QColor(0, 0, 0, 0));
    innerShadow.setColorAt(1, QColor(0, 0, 0, 40));
    painter.setBrush(innerShadow);
    painter.drawEllipse(centre, 71.5, 71.5);

    for (int minute = 0; minute < 60; ++minute) {
        painter.save();
        painter.translate(centre);
        painter.rotate(minute * 6);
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
    drawWordmark(painter, QPointF(85 - wordmarkWidth(capHeight) / 2, 108), capHeight,
                 QColor(120, 116, 110));
    return dial;
}

// --- Program icon -----------------------------------------------------------------------------

QImage iconImage(int size) {
    QImage icon = transparentImage(size, size);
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
    drawLensMark(painter, QPointF(s / 2, s / 2), s * 0.36, Qt::white);
    return icon;
}

// --- File formats -----------------------------------------------------------------------------

void appendLe16(QByteArray& bytes, int value) {
    bytes.append(char(value & 0xFF));
    bytes.append(char((value >> 8) & 0xFF));
}

void appendLe32(QByteArray& bytes, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        bytes.append(char((value >> shift) & 0xFF));
}

QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Windows bitmaps for pattern brushes are 24 bits per pixel; Qt writes RGB32 images that way.
QByteArray bmp(const QImage& image) {
    return encoded(image.convertToFormat(QImage::Format_RGB32), "BMP");
}

QByteArray png(const QImage& image) {
    return encoded(image.convertToFormat(QImage::Format_ARGB32), "PNG");
}

// A GIF89a of one pixel in `colour` with a full 256-entry palette: 799 bytes, the size the
// picture loader expects. Qt has no GIF writer, and the exact layout matters, so it is built here.
QByteArray onePixelGif(QRgb colour) {
    QByteArray gif("GIF89a");
    appendLe16(gif, 1);
    appendLe16(gif, 1);
    gif.append(char(0xF7)); // global palette, 8 bits per primary, 2^(7+1) entries
    gif.append(char(0));    // background colour index
    gif.append(char(0));    // no aspect ratio
    for (int i = 0; i < 256; ++i) {
        const QRgb entry = i == 0 ? colour : qRgb(i, i, i);
        gif.append(char(qRed(entry)));
        gif.append(char(qGreen(entry)));
        gif.append(char(qBlue(entry)));
    }

    gif.append(char(0x2C));
    for (const int field : {0, 0, 1, 1})
        appendLe16(gif, field);
    gif.append(char(0)); // no local palette, not interlaced

    // LZW with 8-bit symbols: clear (256), pixel index 0, end (257), each 9 bits, LSB first.
    constexpr std::uint32_t clearCode = 256;
    constexpr std::uint32_t endCode = 257;
    constexpr std::uint32_t pixelIndex = 0;
    const std::uint32_t codes = clearCode | pixelIndex << 9 | endCode << 18;
    gif.append(char(8)); // minimum code size
    gif.append(char(4)); // one data sub-block of 4 bytes
    appendLe32(gif, codes);
    gif.append(char(0)); // block terminator

    gif.append(char(0x3B));
    return gif;
}

// An .ico with PNG-compressed entries (valid since Windows Vista); Qt cannot write several
// sizes into one icon file.
QByteArray iconFile(const std::vector<QImage>& images) {
    QByteArray file;
    appendLe16(file, 0);
    appendLe16(file, 1);
    appendLe16(file, int(images.size()));
    std::vector<QByteArray> entries;
    std::uint32_t offset = 6 + 16 * std::uint32_t(images.size());
    for (const QImage& image : images) {
        entries.push_back(png(image));
        file.append(char(image.width() % 256));
        file.append(char(image.height() % 256));
        file.append(char(0)); // no palette
        file.append(char(0));
        appendLe16(file, 1);  // colour planes
        appendLe16(file, 32); // bits per pixel
        appendLe32(file, std::uint32_t(entries.back().size()));
        appendLe32(file, offset);
        offset += std::uint32_t(entries.back().size());
    }
    for (const QByteArray& entry : entries)
        file.append(entry);
    return file;
}

bool writeFile(const QDir& folder, const QString& name, const QByteArray& bytes) {
    QFile file(folder.filePath(name));
    if (bytes.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size()) {
        std::cerr << "cannot write " << file.fileName().toStdString() << "\n";
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " OUTPUT_FOLDER\n";
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(".")) {
        std::cerr << "cannot create " << argv[1] << "\n";
        return 1;
    }

    const QImage headerImage = header();
    // The main window shows picture 262 as a single pixel at (20,7) over the header: same colour.
    const QRgb headerAtPicture = headerImage.pixel(20, 7);

    const std::vector<std::pair<QString, QByteArray>> files{
        {"bitmap-192.bmp", bmp(paperTile())},
        {"bitmap-193.bmp", bmp(buttonImage())},
        {"bitmap-206.bmp", bmp(divider())},
        {"bitmap-366.bmp", bmp(pageBackground())},
        {"bitmap-368.bmp", bmp(tabStrip())},
        {"bitmap-381.bmp", bmp(headerImage)},
        {"png-194.png", png(buttonFace({QColor(255, 224, 84), QColor(250, 188, 18),
                                        QColor(196, 138, 0), QColor(255, 246, 196)}))},
        {"png-222.png", png(buttonFace({QColor(255, 255, 255), QColor(232, 232, 234),
                                        QColor(176, 176, 180), QColor(255, 255, 255)}))},
        {"png-379.png", png(clockDial())},
        {"ttc-261.gif", onePixelGif(brandOrange)},
        {"ttc-262.gif", onePixelGif(headerAtPicture)},
        {"icon-383.ico", iconFile({iconImage(16), iconImage(32), iconImage(48)})},
    };
    bool written = true;
    for (const auto& [name, bytes] : files)
        written = writeFile(folder, name, bytes) && written;
    return written ? 0 : 1;
}
