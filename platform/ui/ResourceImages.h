// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

#include <string_view>

namespace platform {

// Decodes picture resource `number` of `type` ("BITMAP", "PNG", "ICON", "ttc"); a null image when
// there is no such resource or it can't be decoded. Each picture is decoded once; later calls
// share its pixels.
QImage LoadImageResource(std::string_view type, int number);

// Decodes the picture afresh and keeps nothing of it, for a caller that keeps only a converted
// copy: the decoded pixels are not held twice.
QImage DecodeImageResource(std::string_view type, int number);

} // namespace platform
