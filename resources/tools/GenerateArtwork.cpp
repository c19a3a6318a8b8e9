// SPDX-License-Identifier: GPL-3.0-or-later
// Draws every picture the program carries and writes them into the folder given on the command
// line. The output is committed under resources/artwork; run scripts/generate-artwork.sh after
// changing a drawing. Everything is drawn from paths (no fonts, no randomness), so the files come
// out byte for byte the same on every machine with the same Qt.

#include "BrandDrawing.h"
#include "FacesAndDial.h"
#include "ImageFiles.h"
#include "PageBitmaps.h"

#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QImage>
#include <QString>

#include <iostream>
#include <utility>
#include <vector>

int main(int argc, char** argv) {
    using namespace artwork;
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " OUTPUT_FOLDER\n";
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(".")) {
        std::cerr << "cannot create " << argv[1] << "\n";
        return 1;
    }

    const QImage headerImage = Header();
    // The main window shows picture 262 as a single pixel at (20,7) over the header: same colour.
    const QRgb headerAtPicture = headerImage.pixel(20, 7);

    std::vector<std::pair<QString, QByteArray>> files{
        {"bitmap-192.bmp", Bmp(PaperTile())},
        {"bitmap-193.bmp", Bmp(ButtonImage())},
        // The Auto button's image while Auto is chosen: like 193, only its size counts.
        {"bitmap-194.bmp", Bmp(ButtonImage())},
        {"bitmap-206.bmp", Bmp(Divider())},
        {"bitmap-366.bmp", Bmp(PageBackground())},
        {"bitmap-368.bmp", Bmp(TabStrip())},
        {"bitmap-381.bmp", Bmp(headerImage)},
        {"png-194.png", Png(ButtonFace({QColor(255, 224, 84), QColor(250, 188, 18),
                                        QColor(196, 138, 0), QColor(255, 246, 196)}))},
        {"png-222.png", Png(ButtonFace({QColor(255, 255, 255), QColor(232, 232, 234),
                                        QColor(176, 176, 180), QColor(255, 255, 255)}))},
        {"png-379.png", Png(ClockDial())},
        {"ttc-261.gif", OnePixelGif(brandOrange)},
        {"ttc-262.gif", OnePixelGif(headerAtPicture)},
        {"icon-383.ico", IconFile({IconImage(16), IconImage(32), IconImage(48)})},
    };
    // The desktop's icon theme wants the same icon drawn at each size, not scaled.
    for (const int size : {16, 32, 48, 64, 128, 256})
        files.emplace_back(QStringLiteral("app-icon-%1.png").arg(size), Png(IconImage(size)));
    bool written = true;
    for (const auto& [name, bytes] : files)
        written = WriteFile(folder, name, bytes) && written;
    return written ? 0 : 1;
}
