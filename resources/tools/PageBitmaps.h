// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The skin bitmaps of the main window and its pages.

#include <QImage>

namespace artwork {

QImage PaperTile();
QImage ButtonImage();
QImage TabStrip();
QImage Divider();
QImage PageBackground();
QImage Header();

} // namespace artwork
