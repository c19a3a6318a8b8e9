// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QJsonObject>
#include <QString>

#include <cstdint>
#include <ostream>
#include <string_view>

// Text for a JSON value from whatever bytes a camera's file or a folder name holds: UTF-8 as it
// is, a byte that is no UTF-8 taken as Latin-1 (the camera's file is 8-bit text), never dropped.
QString JsonText(std::string_view bytes);

// A count of bytes or files as a JSON number that stays exact past 2^53.
inline qint64 JsonCount(std::uint64_t count) {
    return static_cast<qint64>(count);
}

// Writes the object as one compact line of JSON.
void PrintJsonLine(const QJsonObject& object, std::ostream& out);
