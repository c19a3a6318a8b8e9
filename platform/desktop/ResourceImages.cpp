// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/ResourceImages.h"

#include "platform/Resources.h"

#include <QBuffer>
#include <QByteArray>
#include <QByteArrayView>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QResource>
#include <QString>
#include <QtEndian>

#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace platform {
namespace {

// The unsigned number of `size` bytes at `at`, least significant first, as bitmap and icon
// headers store them; the caller has checked that the bytes are there.
std::uint32_t LittleEndian(QByteArrayView bytes, qsizetype at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

} // namespace

QImage LoadImageResource(std::string_view type, int number) {
    // The pictures never change while the program runs: each is decoded once and shared, so
    // pages, button faces and the clock dial draw from the same pixels.
    static std::mutex decodedMutex;
    static std::map<std::pair<std::string, int>, QImage, std::less<>> decoded;

    std::lock_guard lock(decodedMutex);
    auto key = std::pair(std::string(type), number);
    if (const auto found = decoded.find(key); found != decoded.end())
        return found->second;
    const QImage image = DecodeImageResource(type, number);
    decoded.emplace(std::move(key), image);
    return image;
}

QImage DecodeImageResource(std::string_view type, int number) {
    const QResource resource(QString::fromStdString(ResourcePath(type, number)));
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression) {
        const QByteArrayView bytes(resource.data(), resource.size());
        if (QImage plain = DecodePlainBitmap(bytes); !plain.isNull())
            return plain;
        return DecodeImage(bytes);
    }
    QImage image;
    if (const auto bytes = LoadResource(type, number))
        image = DecodeImage(QByteArrayView(bytes->data(), static_cast<qsizetype>(bytes->size())));
    return image;
}

QIcon LoadIconResource(int number) {
    QIcon icon;
    if (const auto bytes = LoadResource("ICON", number))
        for (const QImage& image :
             DecodeIconImages(QByteArrayView(bytes->data(), static_cast<qsizetype>(bytes->size()))))
            icon.addPixmap(QPixmap::fromImage(image));
    if (icon.isNull())
        icon = QIcon(QPixmap::fromImage(LoadImageResource("ICON", number)));
    return icon;
}

QImage DecodeImage(QByteArrayView bytes) {
    const char* format = ImageFormatOf(bytes);
    if (!format)
        return QImage::fromData(bytes);
    QByteArray data = QByteArray::fromRawData(bytes.data(), bytes.size());
    QBuffer device(&data);
    device.open(QIODevice::ReadOnly);
    QImageReader reader(&device, format);
    // Only the named format's reader: guessing would load every image plug-in to ask it.
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

std::vector<QImage> DecodeIconImages(QByteArrayView bytes) {
    constexpr qsizetype header = 6;
    constexpr qsizetype entry = 16;
    if (bytes.size() < header || LittleEndian(bytes, 0, 2) != 0 || LittleEndian(bytes, 2, 2) != 1)
        return {};
    const qsizetype count = LittleEndian(bytes, 4, 2);
    if (count == 0 || bytes.size() < header + count * entry)
        return {};
    std::vector<QImage> images;
    for (qsizetype i = 0; i < count; ++i) {
        const qsizetype at = header + i * entry;
        const qsizetype size = LittleEndian(bytes, at + 8, 4);
        const qsizetype offset = LittleEndian(bytes, at + 12, 4);
        if (offset > bytes.size() || size > bytes.size() - offset)
            return {};
        const QByteArrayView image = bytes.sliced(offset, size);
        // An icon's PNG images are read with the PNG reader; any other kind of image is left to
        // the icon reader, which reads them all.
        if (!image.startsWith("\x89PNG"))
            return {};
        QImage decoded = DecodeImage(image);
        if (decoded.isNull())
            return {};
        images.push_back(std::move(decoded));
    }
    return images;
}

const char* ImageFormatOf(QByteArrayView bytes) {
    if (bytes.startsWith("BM"))
        return "BMP";
    if (bytes.startsWith("\x89PNG"))
        return "PNG";
    if (bytes.startsWith("GIF8"))
        return "GIF";
    if (bytes.startsWith(QByteArrayView("\0\0\1\0", 4)))
        return "ICO";
    if (bytes.startsWith("\xFF\xD8\xFF"))
        return "JPEG";
    return nullptr;
}

QImage DecodePlainBitmap(QByteArrayView bytes) {
    constexpr qsizetype headers = 14 + 40;
    if (bytes.size() < headers || !bytes.startsWith("BM") || LittleEndian(bytes, 14, 4) != 40 ||
        LittleEndian(bytes, 26, 2) != 1 || LittleEndian(bytes, 28, 2) != 24 ||
        LittleEndian(bytes, 30, 4) != 0)
        return {};
    const auto width = static_cast<std::int32_t>(LittleEndian(bytes, 18, 4));
    const auto height = static_cast<std::int32_t>(LittleEndian(bytes, 22, 4));
    const std::uint32_t offset = LittleEndian(bytes, 10, 4);
    // Bottom-up rows only (a positive height), each padded to four bytes.
    if (width <= 0 || height <= 0 || width > 1 << 14 || height > 1 << 14)
        return {};
    const qsizetype stride = (qsizetype(width) * 3 + 3) & ~qsizetype(3);
    if (offset < headers || offset > std::uint32_t(bytes.size()) ||
        stride * height > bytes.size() - qsizetype(offset))
        return {};
    // One pass straight into the painter's pixels: a converting copy and a mirrored one would
    // each go over the whole picture again, in threads of their own for a large one.
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    const auto* rows = reinterpret_cast<const uchar*>(bytes.data()) + offset;
    auto* pixels = reinterpret_cast<QRgb*>(image.bits());
    const qsizetype pixelsPerLine = image.bytesPerLine() / qsizetype(sizeof(QRgb));
    for (int y = 0; y < height; ++y) {
        const uchar* from = rows + qsizetype(height - 1 - y) * stride;
        QRgb* to = pixels + y * pixelsPerLine;
        // Blue, green, red read as one little-endian word are the pixel's 0x..RRGGBB already;
        // the last pixel of a row is read byte by byte, as a word would reach past the row.
        for (int x = 0; x + 1 < width; ++x, from += 3) {
            std::uint32_t word;
            std::memcpy(&word, from, sizeof word);
            to[x] = 0xff000000u | qFromLittleEndian(word);
        }
        to[width - 1] = qRgb(from[2], from[1], from[0]);
    }
    // The resolution the file gives, as the bitmap reader keeps it.
    if (const auto perMeter = static_cast<std::int32_t>(LittleEndian(bytes, 38, 4)); perMeter > 0)
        image.setDotsPerMeterX(perMeter);
    if (const auto perMeter = static_cast<std::int32_t>(LittleEndian(bytes, 42, 4)); perMeter > 0)
        image.setDotsPerMeterY(perMeter);
    return image;
}

} // namespace platform
