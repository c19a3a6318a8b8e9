// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

#include <string>

// Loads a picture from the program's resources and writes it out as a bitmap file. Every
// failure is shown in a message box captioned "CPicture Error" and returned as false.
class ResourcePicture {
public:
    ResourcePicture();
    virtual ~ResourcePicture();

    bool Load(int resourceId, const std::string& resourceType);
    bool LoadPictureData(const std::string& bytes);
    bool SaveAsBitmap(const std::string& filePath);
    // The picture's pixels as the bitmap file SaveAsBitmap writes shows them, without any file;
    // a null image when nothing is loaded.
    QImage AsBitmap() const;

    int Width() const { return width; }
    int Height() const { return height; }
    // Bytes of the picture data last loaded.
    std::size_t Size() const { return size; }
    bool HasPicture() const { return !picture.isNull(); }

private:
    void Release();

    QImage picture;
    int height = 0;
    std::size_t size = 0;
    int width = 0;
};
