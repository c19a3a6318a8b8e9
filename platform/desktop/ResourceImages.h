// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QIcon>
#include <QImage>

#include <string_view>
#include <vector>

namespace platform {

// Decodes picture resource `number` of `type` ("BITMAP", "PNG", "ICON", "ttc"); a null image when
// there is no such resource or it can't be decoded. Each picture is decoded once; later calls
// share its pixels.
QImage LoadImageResource(std::string_view type, int number);

// Icon resource `number` with every size it holds.
QIcon LoadIconResource(int number);

// Decodes the picture afresh and keeps nothing of it, for a caller that keeps only a converted
// copy: the decoded pixels are not held twice.
QImage DecodeImageResource(std::string_view type, int number);

// The images of an icon file whose images are all PNG, each read with the PNG reader (the icon
// reader would guess the format of each and so load every image plug-in); none for any other
// icon file.
std::vector<QImage> DecodeIconImages(QByteArrayView bytes);

// The image format of picture bytes by their signature ("BMP", "PNG", "GIF", "ICO", "JPEG"), or
// null.
const char* ImageFormatOf(QByteArrayView bytes);

// Decodes picture bytes with the reader of the format their signature names alone (left to
// guess, Qt loads every image plug-in it has to ask each one); bytes of no known signature are
// left to Qt's guess.
QImage DecodeImage(QByteArrayView bytes);

// An uncompressed 24-bit bitmap with the usual 40-byte header and bottom-up rows, turned into
// 32-bit pixels in one pass (the bitmap reader goes pixel by pixel); a null image for any other
// bitmap, which the bitmap reader then decodes.
QImage DecodePlainBitmap(QByteArrayView bytes);

} // namespace platform
