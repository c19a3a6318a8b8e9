/*
 * Checks that TransportDlg paints an even dark grey at an opacity of 220 of 255, and that Create,
 * given a registered main window, makes it the parent and takes the position from its client area.
 */
#include "app/TransportDlg.h"

#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(Veil, IsDarkGreyAt220Of255Opacity) {
    TransportDlg veil;
    ASSERT_TRUE(veil.Create());
    veil.show();
    EXPECT_EQ(std::lround(veil.windowOpacity() * 255), 220);
    const QImage pixels = veil.grab().toImage();
    for (const QPoint at :
         {QPoint(0, 0), QPoint(260, 250), QPoint(veil.width() - 1, veil.height() - 1)})
        EXPECT_EQ(QColor(pixels.pixel(at)), QColor(50, 50, 50));
}

TEST(Veil, CoversTheMainWindowFromJustAboveItsClientArea) {
    platform::Dialog mainWindow(102);
    mainWindow.Create();
    mainWindow.move(100, 80);
    platform::Dialog::SetMainWindow(&mainWindow);

    TransportDlg veil;
    veil.Create();
    EXPECT_EQ(veil.parentWidget(), &mainWindow) << "owned by the main window";
    EXPECT_EQ(veil.pos(), mainWindow.mapToGlobal(QPoint(-3, -28)));
    EXPECT_EQ(veil.size(), QSize(522, 501));
    EXPECT_FALSE(veil.isVisible()) << "its users show it";
    // The registered main window is a local of this test, so it is unregistered before it goes out
    // of scope.
    platform::Dialog::SetMainWindow(nullptr);
}

} // namespace
