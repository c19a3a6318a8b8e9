// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Resources.h"

#include <QFile>
#include <QString>

namespace platform {

// Type "PNG" and number 5 give ":/PNG/5"; the leading ":/" makes Qt look in the compiled-in
// resources, not on disk.
std::string ResourcePath(std::string_view type, int number) {
    return ":/" + std::string(type) + "/" + std::to_string(number);
}

std::optional<std::string> LoadResource(std::string_view type, int number) {
    QFile file(QString::fromStdString(ResourcePath(type, number)));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    // The explicit size keeps zero bytes in binary data from ending the copy.
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

} // namespace platform
