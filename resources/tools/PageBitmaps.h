// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The skin bitmaps of the main window and its pages.

#include <QImage>

namespace artwork {

QImage paperTile();
QImage buttonImage();
QImage tabStrip();
QImage divider();
QImage pageBackground();
QImage header();

} // namespace artwork
