// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The file formats the pictures are written in, and writing them.

#include <QByteArray>
#include <QDir>
#include <QImage>
#include <QString>

#include <vector>

namespace artwork {

QByteArray bmp(const QImage& image);
QByteArray png(const QImage& image);
QByteArray onePixelGif(QRgb colour);
QByteArray iconFile(const std::vector<QImage>& images);
// Writes `bytes` to `name` in `folder`; reports on standard error and returns false when it can't.
bool writeFile(const QDir& folder, const QString& name, const QByteArray& bytes);

} // namespace artwork
