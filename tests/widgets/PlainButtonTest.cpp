// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/widgets/ButtonFixture.h"

#include "widgets/PlainButton.h"

using namespace widgettest;

namespace {

// Checks that a PlainButton ignores the hovering pointer yet still clicks, and that it draws its
// caption in two passes that move and grey out together. The shared fixture supplies the host and
// the button, and SetUp adds face images and a raised border before each test. The drawing tests
// grab the button into an image and look for ink on either side of x = 75, where the two passes
// part.
class HoverButton : public ButtonFixture<PlainButton> {
protected:
    void SetUp() override {
        // A light parent, so that only the caption is dark.
        host.background = QBrush(QColor(230, 230, 230));
        ButtonFixture::SetUp();
        GiveFaceImages();
        button->raisedBorder = true;
    }
};

TEST_F(HoverButton, NeverLightsUpUnderThePointer) {
    button->SetStateColor(SkinnedButton::TextColor::Over, QColor(255, 0, 0));
    MovePointerTo(Centre());
    // A second move inside the button, so that both entering it and moving within it are covered.
    MovePointerTo(Centre() + QPoint(3, 1));
    EXPECT_FALSE(button->IsPointerOver());
    EXPECT_EQ(button->CurrentFrame(), SkinnedButton::Frame::None);
    EXPECT_NE(button->CurrentTextColor(), QColor(255, 0, 0));
}

TEST_F(HoverButton, StillClicksWhenPressedAndReleasedOverIt) {
    int clicks = 0;
    QObject::connect(button, &QAbstractButton::clicked, [&clicks] { ++clicks; });
    // Sent to the window at the button's mapped centre, so the click has to find the button by
    // position.
    QTest::mouseClick(host.Window(), Qt::LeftButton, {}, button->mapTo(&host, Centre()));
    EXPECT_EQ(clicks, 1);
}

// On a wide button the two caption passes lie apart: the second one is centred on a 75 x 24 box
// at the top-left corner, nine blanks before the caption.
TEST_F(HoverButton, BothCaptionPassesMoveWithThePress) {
    button->setGeometry(20, 30, 200, 26);
    button->setText("Check");
    const QImage atRest = Grab(*button);
    button->setDown(true);
    const QImage pressed = Grab(*button);

    // Finds the ink in one vertical strip and shifts it back to button coordinates: ink at x = 40
    // of the strip that starts at 75 is reported at 115.
    const auto inkIn = [](const QImage& image, int fromX, int toX) {
        return InkBox(image.copy(fromX, 0, toX - fromX, image.height()), IsDark)
            .translated(fromX, 0);
    };
    const QRect secondPass = inkIn(atRest, 0, 75);
    const QRect firstPass = inkIn(atRest, 75, 200);
    ASSERT_FALSE(secondPass.isEmpty());
    ASSERT_FALSE(firstPass.isEmpty());
    EXPECT_GT(secondPass.left(), 20) << "the blanks push the second pass to the right";
    EXPECT_EQ(inkIn(pressed, 0, 75), secondPass.translated(1, 1));
    EXPECT_EQ(inkIn(pressed, 75, 200), firstPass.translated(1, 1));
}

TEST_F(HoverButton, DisabledShowsBothPassesEngravedWithoutTheCaptionColour) {
    button->setGeometry(20, 30, 200, 26);
    button->setText("Check");
    button->setEnabled(false);
    const QImage image = Grab(*button);
    // The parent's grey of 230 stays above the limit and does not count as ink.
    const auto greyInk = [](QRgb p) { return qGray(p) < 200; };
    EXPECT_FALSE(InkBox(image.copy(0, 0, 75, 26), greyInk).isEmpty()) << "second pass";
    EXPECT_FALSE(InkBox(image.copy(75, 0, 125, 26), greyInk).isEmpty()) << "first pass";
    EXPECT_LE(ClosestDistance(image, SystemColors::buttonShadow), 30);
    // The shadow colour must be present while nothing comes near black, which tells engraving from
    // a normal caption.
    EXPECT_GT(ClosestDistance(image, QColor(0, 0, 0)), 60) << "no black caption pass";
}

} // namespace
