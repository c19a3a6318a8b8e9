// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The button faces, the clock dial and the program icon: pictures with transparent parts.

#include <QColor>
#include <QImage>

namespace artwork {

struct FaceColours {
    QColor top, bottom, border, shine;
};

QImage ButtonFace(const FaceColours& colours);
QImage ClockDial();
// The program icon at `size` pixels square.
QImage IconImage(int size);

} // namespace artwork
