// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tests/widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

namespace widgettest {

// A shown host window with one skinned button of the given class at (20, 30), 100 x 26.
template <class Button> class ButtonFixture : public testing::Test {
protected:
    static constexpr int buttonId = 4000;

    void SetUp() override {
        host.Open();
        button = new Button(&host);
        host.AddControl(button, buttonId);
        button->setGeometry(20, 30, 100, 26);
        button->show();
        // The window system drops a move to where the pointer already is.
        MovePointerAway();
    }

    void GiveFaceImages() { button->SetImagesById(193, 193); }

    // The pointer as the window system moves it, in the button's coordinates.
    void MovePointerTo(QPoint inButton) {
        QTest::mouseMove(host.Window(), button->mapTo(&host, inButton));
    }
    void MovePointerAway() { QTest::mouseMove(host.Window(), QPoint(300, 300)); }
    void PressLeft(QPoint inButton) {
        QTest::mousePress(host.Window(), Qt::LeftButton, {}, button->mapTo(&host, inButton));
    }
    void ReleaseLeft(QPoint inButton) {
        QTest::mouseRelease(host.Window(), Qt::LeftButton, {}, button->mapTo(&host, inButton));
    }
    QPoint Centre() const { return button->rect().center(); }

    HostDialog host;
    Button* button = nullptr;
};

} // namespace widgettest
