// SPDX-License-Identifier: GPL-3.0-or-later
// The picture files: BMP and PNG through Qt, the one-pixel GIF and the multi-size icon by hand.

#include "ImageFiles.h"

#include <QBuffer>
#include <QFile>

#include <cstdint>
#include <iostream>

namespace artwork {

namespace {

void AppendLe16(QByteArray& bytes, int value) {
    bytes.append(char(value & 0xFF));
    bytes.append(char((value >> 8) & 0xFF));
}

void AppendLe32(QByteArray& bytes, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        bytes.append(char((value >> shift) & 0xFF));
}

QByteArray Encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

} // namespace

// Windows bitmaps for pattern brushes are 24 bits per pixel; Qt writes RGB32 images that way.
QByteArray Bmp(const QImage& image) {
    return Encoded(image.convertToFormat(QImage::Format_RGB32), "BMP");
}

QByteArray Png(const QImage& image) {
    return Encoded(image.convertToFormat(QImage::Format_ARGB32), "PNG");
}

// A GIF89a of one pixel in `colour` with a full 256-entry palette: 799 bytes, the size the
// picture loader expects. Qt has no GIF writer, and the exact layout matters, so it is built here.
QByteArray OnePixelGif(QRgb colour) {
    QByteArray gif("GIF89a");
    AppendLe16(gif, 1);
    AppendLe16(gif, 1);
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
        AppendLe16(gif, field);
    gif.append(char(0)); // no local palette, not interlaced

    // LZW with 8-bit symbols: clear (256), pixel index 0, end (257), each 9 bits, LSB first.
    constexpr std::uint32_t clearCode = 256;
    constexpr std::uint32_t endCode = 257;
    constexpr std::uint32_t pixelIndex = 0;
    const std::uint32_t codes = clearCode | pixelIndex << 9 | endCode << 18;
    gif.append(char(8)); // minimum code size
    gif.append(char(4)); // one data sub-block of 4 bytes
    AppendLe32(gif, codes);
    gif.append(char(0)); // block terminator

    gif.append(char(0x3B));
    return gif;
}

// An .ico with PNG-compressed entries (valid since Windows Vista); Qt cannot write several
// sizes into one icon file.
QByteArray IconFile(const std::vector<QImage>& images) {
    QByteArray file;
    AppendLe16(file, 0);
    AppendLe16(file, 1);
    AppendLe16(file, int(images.size()));
    std::vector<QByteArray> entries;
    std::uint32_t offset = 6 + 16 * std::uint32_t(images.size());
    for (const QImage& image : images) {
        entries.push_back(Png(image));
        file.append(char(image.width() % 256));
        file.append(char(image.height() % 256));
        file.append(char(0)); // no palette
        file.append(char(0));
        AppendLe16(file, 1);  // colour planes
        AppendLe16(file, 32); // bits per pixel
        AppendLe32(file, std::uint32_t(entries.back().size()));
        AppendLe32(file, offset);
        offset += std::uint32_t(entries.back().size());
    }
    for (const QByteArray& entry : entries)
        file.append(entry);
    return file;
}

bool WriteFile(const QDir& folder, const QString& name, const QByteArray& bytes) {
    QFile file(folder.filePath(name));
    if (bytes.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size()) {
        std::cerr << "cannot write " << file.fileName().toStdString() << "\n";
        return false;
    }
    return true;
}

} // namespace artwork
