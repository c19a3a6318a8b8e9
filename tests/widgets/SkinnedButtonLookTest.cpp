// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/widgets/ButtonFixture.h"

#include "platform/Resources.h"
#include "widgets/SkinnedButton.h"

using namespace widgettest;
using Face = SkinnedButton::Face;
using Frame = SkinnedButton::Frame;

namespace {

// Checks which face and which frame a skinned button shows for its flags, its images, the pointer
// and a press. The table-driven tests set one combination, ask CurrentFace or CurrentFrame, and
// then grab the button to see that the drawn pixels agree with the answer. A further test walks
// the frame through real pointer moves and clicks, and the last one looks for the accent-coloured
// focus frame before, during and after the focus. Without a face, the navy of the parent shows
// through.
const QColor hostNavy(0, 0, 128);

// Decodes the face straight from its resource, independently of the button. The format matches
// that of Grab, so pixels can be compared as plain QRgb values.
QImage FacePicture(int number) {
    const auto bytes = platform::LoadResource("PNG", number);
    return QImage::fromData(reinterpret_cast<const uchar*>(bytes->data()),
                            static_cast<int>(bytes->size()))
        .convertToFormat(QImage::Format_RGB32);
}

struct FaceCase {
    const char* name;
    bool images;
    bool plainFace;
    bool chosenFace;
    Face expected;
};

// Without images no flag has an effect. With them the plain flag is looked at first, then the
// chosen one, and with neither set there is no face.
const FaceCase faceCases[] = {
    {"NoImagesPlain", false, true, false, Face::None},
    {"NoImagesChosen", false, false, true, Face::None},
    {"PlainOnly", true, true, false, Face::Plain},
    {"BothFlagsPlainWins", true, true, true, Face::Plain},
    {"ChosenOnly", true, false, true, Face::Chosen},
    {"NeitherFlag", true, false, false, Face::None},
};

// The fixture is already a gtest Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class ButtonFace : public ButtonFixture<SkinnedButton>,
                   public testing::WithParamInterface<FaceCase> {};

TEST_P(ButtonFace, ShowsTheFaceItsFlagsAndImagesChoose) {
    const FaceCase& c = GetParam();
    if (c.images)
        GiveFaceImages();
    button->plainFace = c.plainFace;
    button->chosenFace = c.chosenFace;
    EXPECT_EQ(button->CurrentFace(), c.expected);

    // Inside the rounded face, away from the frame and the (empty) caption: the face picture's
    // own pixel, drawn at its natural size.
    const QPoint inside(12, 13);
    const QRgb shown = Grab(*button).pixel(inside);
    switch (c.expected) {
    case Face::Plain:
        // The same point serves for both images because the face starts at the button's top left
        // corner and is not scaled.
        EXPECT_EQ(shown, FacePicture(222).pixel(inside));
        break;
    case Face::Chosen:
        EXPECT_EQ(shown, FacePicture(194).pixel(inside));
        // Red above 200 with blue below 110 pins the colour itself, which the comparison with the
        // resource alone would not.
        EXPECT_GT(qRed(shown), 200) << "yellow";
        EXPECT_LT(qBlue(shown), 110) << "yellow";
        break;
    case Face::None:
        EXPECT_EQ(QColor(shown), hostNavy) << "the parent's background shows through";
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Flags, ButtonFace, testing::ValuesIn(faceCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct FrameCase {
    const char* name;
    bool raisedBorder;
    bool borderOn;
    bool pointerOver;
    bool pressed;
    Frame expected;
};

// The border flag decides first: when off, there is no frame. With it on, a button that is not
// raised stays sunken in every state, and a raised one is sunken when pressed, raised under the
// pointer and bare at rest.
const FrameCase frameCases[] = {
    {"FollowsPointerAtRest", true, true, false, false, Frame::None},
    {"FollowsPointerUnderPointer", true, true, true, false, Frame::Raised},
    {"FollowsPointerPressed", true, true, true, true, Frame::Sunken},
    {"BorderOnlyAtRest", false, true, false, false, Frame::Sunken},
    {"BorderOnlyUnderPointer", false, true, true, false, Frame::Sunken},
    {"BorderOnlyPressed", false, true, false, true, Frame::Sunken},
    {"NoBorderUnderPointer", true, false, true, false, Frame::None},
    {"NoBorderPressed", false, false, false, true, Frame::None},
};

class ButtonFrame : public ButtonFixture<SkinnedButton>,
                    public testing::WithParamInterface<FrameCase> {};

TEST_P(ButtonFrame, FollowsBorderFlagsPointerAndPress) {
    const FrameCase& c = GetParam();
    button->raisedBorder = c.raisedBorder;
    button->borderOn = c.borderOn;
    if (c.pointerOver)
        MovePointerTo(Centre());
    // Makes sure the pointer is where the row says before the frame is judged, also for the rows
    // that never move it.
    ASSERT_EQ(button->IsPointerOver(), c.pointerOver);
    button->setDown(c.pressed);
    EXPECT_EQ(button->CurrentFrame(), c.expected);

    // Without a face the frame is what the edges show.
    const QImage image = Grab(*button);
    // Both samples lie at half height, in the first and last columns of a button 100 pixels wide.
    // Light from the top left makes the left edge bright when raised and dark when sunken.
    const QColor topLeft(image.pixel(0, 13));
    const QColor bottomRight(image.pixel(99, 13));
    switch (c.expected) {
    case Frame::Raised:
        EXPECT_EQ(topLeft, SystemColors::buttonHighlight);
        EXPECT_EQ(bottomRight, SystemColors::buttonShadow);
        break;
    case Frame::Sunken:
        EXPECT_EQ(topLeft, SystemColors::buttonShadow);
        EXPECT_EQ(bottomRight, SystemColors::buttonHighlight);
        break;
    case Frame::None:
        EXPECT_EQ(topLeft, hostNavy);
        EXPECT_EQ(bottomRight, hostNavy);
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(States, ButtonFrame, testing::ValuesIn(frameCases),
                         [](const auto& info) { return std::string(info.param.name); });

using ButtonFrameSequence = ButtonFixture<SkinnedButton>;

TEST_F(ButtonFrameSequence, RaisedUnderPointerSunkenWhilePressedNoneAfterLeaving) {
    // The border flag is not set here, so the test also relies on it being on in a new button:
    // with it off the frame would stay None.
    button->raisedBorder = true;
    EXPECT_EQ(button->CurrentFrame(), Frame::None);
    MovePointerTo(Centre());
    EXPECT_EQ(button->CurrentFrame(), Frame::Raised);
    PressLeft(Centre());
    EXPECT_EQ(button->CurrentFrame(), Frame::Sunken);
    // The pointer is still over the button after the release, so the frame goes back to raised and
    // not to none.
    ReleaseLeft(Centre());
    EXPECT_EQ(button->CurrentFrame(), Frame::Raised);
    MovePointerAway();
    EXPECT_FALSE(button->IsPointerOver());
    EXPECT_EQ(button->CurrentFrame(), Frame::None);
}

struct FocusCase {
    const char* name;
    bool images;
    bool plainFace;
    bool chosenFace;
};

class ButtonFocus : public ButtonFixture<SkinnedButton>,
                    public testing::WithParamInterface<FocusCase> {};

// A keyboard user sees which button has the focus on every look of the skin: the frame in the
// skin's accent colour appears with the focus and goes with it.
TEST_P(ButtonFocus, ShowsAFrameInTheAccentColourWhileFocused) {
    const QColor accent(0, 157, 201);
    if (GetParam().images)
        GiveFaceImages();
    button->plainFace = GetParam().plainFace;
    button->chosenFace = GetParam().chosenFace;
    button->setText("Off");
    host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));

    // The accent must be absent beforehand; otherwise a face or caption close to it could pass for
    // the focus frame.
    EXPECT_GT(widgettest::ClosestDistance(widgettest::Grab(*button), accent), 30);
    button->setFocus();
    ASSERT_TRUE(button->hasFocus());
    const QImage focused = widgettest::Grab(*button);
    EXPECT_LE(widgettest::ClosestDistance(focused, accent), 30);
    // Checks the place as well as the colour: the third column from the left at half height. A
    // single given pixel gets a wider limit than the best match in the whole image.
    EXPECT_LE(widgettest::ChannelDistance(focused.pixel(2, button->height() / 2), accent), 60)
        << "the frame runs just inside the border";
    button->clearFocus();
    // Same limit as before the focus, so a frame left behind by an incomplete repaint fails here.
    EXPECT_GT(widgettest::ClosestDistance(widgettest::Grab(*button), accent), 30);
}

INSTANTIATE_TEST_SUITE_P(Looks, ButtonFocus,
                         testing::Values(FocusCase{"NoFace", false, false, false},
                                         FocusCase{"PlainFace", true, true, false},
                                         FocusCase{"ChosenFace", true, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
