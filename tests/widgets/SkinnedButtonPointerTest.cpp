// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/widgets/ButtonFixture.h"

#include "widgets/SkinnedButton.h"

#include <QSignalSpy>

using namespace widgettest;

namespace {

class ButtonPointer : public ButtonFixture<SkinnedButton> {
protected:
    // The base SetUp has to run first, because it provides the button. raisedBorder makes the
    // frame depend on the pointer, so tests can read the pointer state from CurrentFrame too.
    void SetUp() override {
        ButtonFixture::SetUp();
        button->raisedBorder = true;
    }
};

TEST_F(ButtonPointer, EntersAndLeavesThePointerOverState) {
    MovePointerTo(Centre());
    EXPECT_TRUE(button->IsPointerOver());
    MovePointerAway();
    EXPECT_FALSE(button->IsPointerOver());
}

TEST_F(ButtonPointer, EnteredWithTheLeftButtonHeldDoesNotLightUp) {
    // Ten pixels left of the button, so the press lands on the host and the mouse button is
    // already down when the pointer enters.
    const QPoint besideButton = button->mapTo(&host, QPoint(-10, 13));
    QTest::mouseMove(host.Window(), besideButton);
    QTest::mousePress(host.Window(), Qt::LeftButton, {}, besideButton);
    MovePointerTo(Centre());
    // A second move inside the button checks that later movement does not light it up either.
    MovePointerTo(Centre() + QPoint(5, 0));
    EXPECT_FALSE(button->IsPointerOver());
    EXPECT_EQ(button->CurrentFrame(), SkinnedButton::Frame::None);
    // Ends the press, so no held mouse button is carried into the next test.
    QTest::mouseRelease(host.Window(), Qt::LeftButton, {}, button->mapTo(&host, Centre()));
}

TEST_F(ButtonPointer, LosingTheFocusLeavesThePointerOverState) {
    auto* other = new SkinnedButton(&host);
    host.AddControl(other, buttonId + 1);
    other->setGeometry(20, 70, 100, 26);
    other->show();
    host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    button->setFocus();
    MovePointerTo(Centre());
    ASSERT_TRUE(button->IsPointerOver());

    // The pointer stays where it is, so only the loss of focus can end the state.
    other->setFocus();
    EXPECT_FALSE(button->IsPointerOver());
}

TEST_F(ButtonPointer, DisablingLeavesThePointerOverState) {
    MovePointerTo(Centre());
    ASSERT_TRUE(button->IsPointerOver());
    button->setEnabled(false);
    EXPECT_FALSE(button->IsPointerOver());
}

TEST_F(ButtonPointer, DoubleClickCountsAsTwoClicks) {
    QSignalSpy clicks(button, &QAbstractButton::clicked);
    // Sends press and release twice. The second press reaches the widget as a double-click event,
    // and the count of 2 shows that it is handled like an ordinary press.
    QTest::mouseDClick(host.Window(), Qt::LeftButton, {}, button->mapTo(&host, Centre()));
    EXPECT_EQ(clicks.count(), 2);
}

} // namespace
