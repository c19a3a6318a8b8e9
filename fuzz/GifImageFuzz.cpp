// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a GIF: the reader never reads past them, and an image it gives has the size the
// file's screen names, in 32-bit pixels.

#include "fuzz/FuzzSupport.h"
#include "platform/ui/GifImage.h"

#include <cstdint>

using fuzzsupport::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QImage image = platform::decodeSimpleGif(bytes);
    if (!image.isNull()) {
        Require(size >= 10);
        Require(image.width() == (data[6] | data[7] << 8));
        Require(image.height() == (data[8] | data[9] << 8));
        Require(image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32);
    }
    return 0;
}
