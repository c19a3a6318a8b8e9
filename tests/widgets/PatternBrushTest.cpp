// SPDX-License-Identifier: GPL-3.0-or-later
// A window's background brush holds its bitmap's pixels in the painter's own format, so that
// no fill has to convert them.

#include "platform/Resources.h"
#include "resources/Artwork.h"
#include "widgets/PageSkin.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

class PatternOf : public testing::TestWithParam<int> {};

TEST_P(PatternOf, HoldsTheBitmapsPixelsReadyToPaint) {
    const auto bytes = platform::LoadResource("BITMAP", GetParam());
    ASSERT_TRUE(bytes);
    const QImage bitmap = QImage::fromData(
        QByteArrayView(bytes->data(), static_cast<qsizetype>(bytes->size())), "BMP");
    ASSERT_FALSE(bitmap.isNull());

    const QImage pattern = PatternBrush(GetParam()).textureImage();

    EXPECT_EQ(pattern.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(pattern, bitmap.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

INSTANTIATE_TEST_SUITE_P(Backgrounds, PatternOf,
                         testing::Values(Bitmaps::LightTile, Bitmaps::PageTile,
                                         Bitmaps::TabStripTile, Bitmaps::HeaderTile));

} // namespace
