// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The file formats the pictures are written in, and writing them.

#include <QByteArray>
#include <QDir>
#include <QImage>
#include <QString>

#include <vector>

namespace artwork {

QByteArray Bmp(const QImage& image);
QByteArray Png(const QImage& image);
QByteArray OnePixelGif(QRgb colour);
QByteArray IconFile(const std::vector<QImage>& images);
// Writes `bytes` to `name` in `folder`; reports on standard error and returns false when it can't.
bool WriteFile(const QDir& folder, const QString& name, const QByteArray& bytes);

} // namespace artwork
