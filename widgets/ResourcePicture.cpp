// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/ResourcePicture.h"

#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/desktop/ResourceImages.h"

#include <QBuffer>
#include <QByteArray>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace {

void ShowPictureError(const std::string& text) {
    platform::ShowMessageBox(text, "CPicture Error");
}

// The description of a file error, as the file classes word it, at most 255 characters.
std::string FileErrorText(const std::string& path, int error) {
    std::string text;
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        text = "Could not find a part of the path '" + path + "'.";
        break;
    case EACCES:
    case EPERM:
    case EROFS:
        text = "Access to " + path + " was denied.";
        break;
    case ENOSPC:
        text = "There is not enough space on the disk.";
        break;
    default:
        text = "An unknown error occurred while accessing " + path + ".";
        break;
    }
    return text.substr(0, 255);
}

} // namespace

ResourcePicture::ResourcePicture() = default;
ResourcePicture::~ResourcePicture() {
    Release();
}

void ResourcePicture::Release() {
    picture = QImage();
    height = 0;
    size = 0;
    width = 0;
}

bool ResourcePicture::Load(int resourceId, const std::string& resourceType) {
    if (HasPicture())
        Release();
    const auto bytes = platform::LoadResource(resourceType, resourceId);
    if (!bytes) {
        ShowPictureError("FindResource() Failed\t");
        return false;
    }
    const bool loaded = LoadPictureData(*bytes);
    size = bytes->size();
    if (!HasPicture()) {
        height = width = 0;
        return false;
    }
    // Our picture object measures in pixels already; the 96-dpi conversion is the identity.
    height = picture.height();
    width = picture.width();
    return loaded;
}

// Bytes no decoder reads leave no picture; Load reports that as its failure.
bool ResourcePicture::LoadPictureData(const std::string& bytes) {
    if (QImage decoded = platform::DecodeImage(
            QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
        !decoded.isNull())
        picture = std::move(decoded);
    return true;
}

QImage ResourcePicture::AsBitmap() const {
    // A bitmap holds colours only: what was transparent shows its colour, as in the file.
    return picture.isNull() ? QImage() : picture.convertToFormat(QImage::Format_RGB32);
}

bool ResourcePicture::SaveAsBitmap(const std::string& filePath) {
    QByteArray saved;
    QBuffer buffer(&saved);
    buffer.open(QIODevice::WriteOnly);
    // Nothing loaded: there are no bytes to write, and an empty file is no picture.
    if (!picture.save(&buffer, "BMP"))
        return false;

    std::ofstream out(filePath, std::ios::binary | std::ios::trunc);
    if (!out) {
        ShowPictureError(FileErrorText(filePath, errno));
        return false;
    }
    out.write(saved.constData(), saved.size());
    out.close();
    // A full or failing drive shows only when the bytes are handed over.
    if (!out) {
        ShowPictureError(FileErrorText(filePath, errno));
        return false;
    }
    return true;
}
