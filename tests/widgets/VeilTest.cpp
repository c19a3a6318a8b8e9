// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/Veil.h"
#include "tests/widgets/WidgetTestSupport.h"

#include <QTest>

#include <memory>

#include <gtest/gtest.h>

namespace {

// The veil's dark grey laid at 220 of 255 over `below`.
QColor Veiled(QColor below) {
    // The weights 220 and 35 add up to 255, and adding 127 rounds to the nearest value. An owner
    // colour of (200, 120, 40) gives (71, 60, 49): for red, (11000 + 7000 + 127) / 255 is 71.
    const auto mix = [](int under) { return (50 * 220 + under * 35 + 127) / 255; };
    return QColor(mix(below.red()), mix(below.green()), mix(below.blue()));
}

class VeilOverOwner : public testing::Test {
protected:
    // Registers the owner before a test makes its veil, because Veil is given no parent and takes
    // the main window.
    VeilOverOwner() {
        owner.background = QBrush(QColor(200, 120, 40));
        owner.Open();
        owner.move(100, 80);
        platform::Form::SetMainWindow(&owner);
    }
    // The body runs before the member owner is destroyed, so the registration never outlives the
    // window.
    ~VeilOverOwner() override { platform::Form::SetMainWindow(nullptr); }

    widgettest::HostDialog owner;
};

// A child painting the translucent colour itself needs no compositor: the window's own pixels
// show the page through the veil.
TEST_F(VeilOverOwner, DarkensItsOwnerTranslucentlyWithoutACompositor) {
    // Held by pointer so that the test can destroy the veil while its owner lives on.
    auto veil = std::make_unique<Veil>();
    veil->show();
    const QImage pixels = widgettest::Grab(owner);
    const QColor expected = Veiled(QColor(200, 120, 40));
    // The centre and two opposite corners show that the whole area is covered. The tolerance of 2
    // leaves room for the painter's own rounding.
    for (const QPoint at : {QPoint(0, 0), QPoint(owner.width() / 2, owner.height() / 2),
                            QPoint(owner.width() - 1, owner.height() - 1)})
        EXPECT_LE(widgettest::ChannelDistance(pixels.pixel(at), expected), 2)
            << at.x() << "," << at.y() << " " << QColor(pixels.pixel(at)).name().toStdString();

    veil.reset();
    EXPECT_EQ(QColor(widgettest::Grab(owner).pixel(5, 5)), QColor(200, 120, 40))
        << "gone with its window";
}

TEST_F(VeilOverOwner, CoversExactlyTheClientAreaOfItsOwner) {
    // As a local it is destroyed before the fixture's owner, which would otherwise delete it as
    // its child.
    Veil veil;
    EXPECT_EQ(veil.parentWidget(), &owner);
    EXPECT_FALSE(veil.isWindow()) << "a child, not a window of its own";
    EXPECT_EQ(veil.geometry(), owner.rect());
    EXPECT_FALSE(veil.isVisible()) << "its users show it";
}

} // namespace
