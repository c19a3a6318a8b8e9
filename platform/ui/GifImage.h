// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QImage>

namespace platform {

// The first image of a GIF file that fills its whole screen and is not interlaced, read without
// Qt's GIF plug-in (loading that plug-in costs a start more than the program's one small GIF):
// 32-bit pixels, with alpha only when the file names a transparent colour, as the plug-in
// gives them. A null image for any other GIF, or bytes that are not a whole GIF image, which the
// plug-in then reads.
QImage decodeSimpleGif(QByteArrayView bytes);

} // namespace platform
