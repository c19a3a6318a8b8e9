// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/ResourceImages.h"

#include "platform/Resources.h"

#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace platform {

QImage LoadImageResource(std::string_view type, int number) {
    // The pictures never change while the program runs: each is decoded once and shared, so
    // pages, button faces and the clock dial draw from the same pixels.
    static std::mutex decodedMutex;
    static std::map<std::pair<std::string, int>, QImage, std::less<>> decoded;

    std::lock_guard lock(decodedMutex);
    auto key = std::pair(std::string(type), number);
    if (const auto found = decoded.find(key); found != decoded.end())
        return found->second;
    const QImage image = DecodeImageResource(type, number);
    decoded.emplace(std::move(key), image);
    return image;
}

QImage DecodeImageResource(std::string_view type, int number) {
    QImage image;
    if (const auto bytes = loadResource(type, number))
        image.loadFromData(reinterpret_cast<const uchar*>(bytes->data()),
                           static_cast<int>(bytes->size()));
    return image;
}

} // namespace platform
