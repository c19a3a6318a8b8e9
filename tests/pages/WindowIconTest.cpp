// SPDX-License-Identifier: GPL-3.0-or-later
// The main window takes the program's icon once it has painted: the icon's pictures are not
// decoded for the first paint, which doesn't show them.

#include "platform/desktop/ResourceImages.h"
#include "tests/pages/MainWindowFixture.h"

#include <QApplication>
#include <QTest>

#include <chrono>

namespace pagestest {
namespace {

class WindowIcon : public MainWindowTest {};

TEST_F(WindowIcon, IsTheProgramsIconOnceTheWindowHasPainted) {
    OpenMainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (main->windowIcon().isNull() && std::chrono::steady_clock::now() < giveUp)
        QTest::qWait(10);

    const QIcon expected = platform::LoadIconResource(383);
    ASSERT_FALSE(expected.availableSizes().isEmpty());
    EXPECT_EQ(main->windowIcon().availableSizes(), expected.availableSizes());
    for (const QSize& size : expected.availableSizes())
        EXPECT_EQ(main->windowIcon().pixmap(size).toImage(), expected.pixmap(size).toImage())
            << size.width();
}

} // namespace
} // namespace pagestest
