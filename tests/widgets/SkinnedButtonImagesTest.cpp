// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/widgets/ButtonFixture.h"

#include "widgets/SkinnedButton.h"

using namespace widgettest;

namespace {

using ButtonImages = ButtonFixture<SkinnedButton>;

// SizeToImage changes only the size: with the face images loaded the 40 by 40 button becomes 100
// by 26, while its corner stays at (7, 9).
TEST_F(ButtonImages, SizeToImageTakesTheImageSizeAndKeepsThePlace) {
    GiveFaceImages();
    button->setGeometry(7, 9, 40, 40);
    button->SizeToImage();
    EXPECT_EQ(button->geometry(), QRect(7, 9, 100, 26));
}

TEST_F(ButtonImages, SizeToImageWithoutImagesChangesNothing) {
    button->setGeometry(7, 9, 40, 40);
    button->SizeToImage();
    EXPECT_EQ(button->geometry(), QRect(7, 9, 40, 40));
}

TEST_F(ButtonImages, MissingBitmapLeavesNoImageAndNoFace) {
    // A number without a bitmap has to leave the button as if no image had been given, so there is
    // no face to draw and SizeToImage has no size to take.
    button->SetImagesById(9999, 193);
    EXPECT_EQ(button->CurrentFace(), SkinnedButton::Face::None);
    button->setGeometry(7, 9, 40, 40);
    button->SizeToImage();
    EXPECT_EQ(button->size(), QSize(40, 40));
}

TEST_F(ButtonImages, NoOverImageMeansNoFaceEvenWithAnAwayImage) {
    button->SetImagesById(0, 193);
    EXPECT_EQ(button->CurrentFace(), SkinnedButton::Face::None);
}

TEST_F(ButtonImages, BackgroundCopyIsKeptUntilAFreshOneIsAskedFor) {
    button->borderOn = false;
    EXPECT_EQ(QColor(Grab(*button).pixel(50, 13)), QColor(0, 0, 128));

    // The first Grab made the button take its copy of the navy background. Changing the host's
    // brush does not reach that copy, so the second Grab still shows navy.
    host.background = QBrush(QColor(0, 128, 0));
    EXPECT_EQ(QColor(Grab(*button).pixel(50, 13)), QColor(0, 0, 128)) << "the copy is reused";

    // The call discards the old copy, so the next paint takes the green background.
    button->UseParentBackground(true);
    EXPECT_EQ(QColor(Grab(*button).pixel(50, 13)), QColor(0, 128, 0));
}

// A pattern background is copied from the button's place in the parent, not from its origin.
TEST_F(ButtonImages, BackgroundCopyComesFromTheButtonsPlace) {
    QImage tile(8, 8, QImage::Format_RGB32);
    // Red follows x and green follows y, so each of the 64 pixels has its own colour and a shifted
    // copy cannot match by chance.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            tile.setPixel(x, y, qRgb(x * 30, y * 30, 200));
    host.background = QBrush(tile);
    button->borderOn = false;
    // Neither 21 nor 35 is a multiple of 8, so copying from the parent's origin would give a
    // visibly shifted pattern.
    button->setGeometry(21, 35, 60, 20);
    button->UseParentBackground(true);

    const QImage image = Grab(*button);
    for (const QPoint at : {QPoint(10, 10), QPoint(3, 17), QPoint(50, 1)}) {
        // For (10, 10) the place in the host is (31, 45), which is tile pixel (7, 5). A copy from
        // the origin would show tile pixel (2, 2) there.
        const QPoint inHost = at + QPoint(21, 35);
        EXPECT_EQ(image.pixel(at), tile.pixel(inHost.x() % 8, inHost.y() % 8))
            << at.x() << "," << at.y();
    }
}

} // namespace
