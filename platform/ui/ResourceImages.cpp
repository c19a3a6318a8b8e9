#include "platform/ui/ResourceImages.h"

#include "platform/Resources.h"

namespace platform {

QImage LoadImageResource(std::string_view type, int number) {
    QImage image;
    if (const auto bytes = loadResource(type, number))
        image.loadFromData(reinterpret_cast<const uchar*>(bytes->data()),
                           static_cast<int>(bytes->size()));
    return image;
}

} // namespace platform
