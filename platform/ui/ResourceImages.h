#pragma once

#include <QImage>

#include <string_view>

namespace platform {

// Decodes picture resource `number` of `type` ("BITMAP", "PNG", "ICON", "ttc"); a null image when
// there is no such resource or it can't be decoded.
QImage LoadImageResource(std::string_view type, int number);

} // namespace platform
