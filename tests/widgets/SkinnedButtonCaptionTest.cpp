// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/dialogs/ResetQuestionTable.h"
#include "tests/widgets/ButtonFixture.h"

#include "widgets/ControlMakers.h"
#include "widgets/SkinnedButton.h"

#include <QApplication>
#include <QFontMetrics>

using namespace widgettest;
using TextColor = SkinnedButton::TextColor;

namespace {

// Checks the caption of a skinned button by drawing the button into an image and looking for
// pixels of the caption's colour. The position tests take the bounding box of the dark pixels on a
// light parent and compare its gaps to the button's edges. The colour tests set the three state
// colours, bring the button into a state, and compare both CurrentTextColor and the drawn pixels.
// Further tests cover a change of the system colours, colours set while a window is being built,
// and the engraved look and loss of focus of a disabled button.
const QColor overRed(255, 0, 0);
const QColor awayBlue(0, 0, 255);
const QColor focusGreen(0, 160, 0);

class ButtonCaption : public ButtonFixture<SkinnedButton> {
protected:
    void SetUp() override {
        // A light parent, so that only the caption is dark.
        host.background = QBrush(QColor(230, 230, 230));
        // The base set-up runs before the face images and the text are given, as both of these
        // work on its button.
        ButtonFixture::SetUp();
        GiveFaceImages();
        button->setText("Check");
    }
};

TEST_F(ButtonCaption, PressedCaptionMovesOneRightAndDownWhileTheFaceStays) {
    const QImage atRest = Grab(*button);
    button->setDown(true);
    const QImage pressed = Grab(*button);

    const QRect restInk = InkBox(atRest, IsDark);
    const QRect pressedInk = InkBox(pressed, IsDark);
    ASSERT_FALSE(restInk.isEmpty());
    // Comparing whole rectangles checks the size too: the ink must move by one pixel each way
    // without growing or being cut.
    EXPECT_EQ(pressedInk, restInk.translated(1, 1));

    // Everything outside the caption, face and frame included, is drawn the same.
    const QRect caption = (restInk | pressedInk).adjusted(-1, -1, 1, 1);
    // Counts differences outside both ink boxes. The boxes were widened by one pixel because the
    // soft edges of letters can be too light for IsDark and so lie just outside them.
    int changedOutside = 0;
    for (int y = 0; y < atRest.height(); ++y)
        for (int x = 0; x < atRest.width(); ++x)
            if (!caption.contains(x, y) && atRest.pixel(x, y) != pressed.pixel(x, y))
                ++changedOutside;
    EXPECT_EQ(changedOutside, 0);
}

TEST_F(ButtonCaption, CaptionIsCentredOnTheButton) {
    const QRect ink = InkBox(Grab(*button), IsDark);
    ASSERT_FALSE(ink.isEmpty());
    // The button is 100 pixels wide, so its last column is 99 and the right gap is 99 -
    // ink.right(). Ink from 30 to 70 gives gaps of 30 and 29, a difference of 1, which still
    // passes.
    EXPECT_LE(std::abs(ink.left() - (99 - ink.right())), 1);
    // More slack than sideways: the line is centred with its room for descenders, which the
    // letters of this word leave empty.
    EXPECT_LE(std::abs(ink.top() - (25 - ink.bottom())), 3);
}

TEST_F(ButtonCaption, LongCaptionWrapsAtWordsAndStaysCentredAsABlock) {
    button->setGeometry(20, 30, 70, 64);
    button->setText("Alpha Beta Gamma");
    const QImage image = Grab(*button);
    const QRect ink = InkBox(image, IsDark);
    ASSERT_FALSE(ink.isEmpty());

    const QFontMetrics metrics(button->font());
    // The ink of a single line is not taller than the line spacing, so a taller box means at least
    // two lines.
    EXPECT_GT(ink.height(), metrics.lineSpacing()) << "wrapped onto more lines";
    EXPECT_TRUE(QRect(0, 0, 70, 64).contains(ink)) << "nothing clipped";
    EXPECT_LE(std::abs(ink.left() - (69 - ink.right())), 2);
    EXPECT_LE(std::abs(ink.top() - (63 - ink.bottom())), 4);
}

struct ColourCase {
    const char* name;
    bool pointerOver;
    bool pressed;
    bool focused;
    QColor expected;
};

// The rows fix an order of precedence: the pointer or a press gives the over colour, then focus
// gives its own, and the away colour is left for a button with none of these.
const ColourCase colourCases[] = {
    {"AtRest", false, false, false, awayBlue},
    {"Focused", false, false, true, focusGreen},
    {"UnderPointer", true, false, false, overRed},
    {"UnderPointerAndFocused", true, false, true, overRed},
    {"Pressed", false, true, false, overRed},
    {"PressedAndFocused", false, true, true, overRed},
};

class ButtonCaptionColour : public ButtonCaption, public testing::WithParamInterface<ColourCase> {};

TEST_P(ButtonCaptionColour, FollowsTheStateAndTheColoursTheMenuSet) {
    const ColourCase& c = GetParam();
    button->SetStateColor(TextColor::Over, overRed);
    button->SetStateColor(TextColor::Away, awayBlue);
    button->SetStateColor(TextColor::Focus, focusGreen);
    if (c.focused) {
        // A widget has the focus only in an active window, so the window is activated and waited
        // for before setFocus.
        host.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
        button->setFocus();
        ASSERT_TRUE(button->hasFocus());
    }
    if (c.pointerOver)
        MovePointerTo({2, 2});
    // Sets the pressed state without moving the pointer, which keeps the pressed rows apart from
    // the pointer rows.
    button->setDown(c.pressed);

    EXPECT_EQ(button->CurrentTextColor(), c.expected);
    const QImage image = Grab(*button);
    // Any two of the three colours differ by 255 in some channel, so one pixel cannot be near two
    // of them. The limit of 40 allows for softened letter edges, while the unused colours must
    // stay more than 100 away.
    for (const QColor& colour : {overRed, awayBlue, focusGreen}) {
        if (colour == c.expected)
            EXPECT_LE(ClosestDistance(image, colour), 40) << "caption drawn in it";
        else
            EXPECT_GT(ClosestDistance(image, colour), 100)
                << "no caption in " << qPrintable(colour.name());
    }
}

INSTANTIATE_TEST_SUITE_P(States, ButtonCaptionColour, testing::ValuesIn(colourCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonCaption, SystemColourChangeBringsBackTheSystemTextColourAndAFreshBackground) {
    button->SetStateColor(TextColor::Over, overRed);
    button->SetStateColor(TextColor::Away, awayBlue);
    button->SetStateColor(TextColor::Focus, focusGreen);
    // Without text and images the middle pixel shows the parent's background, which is what the
    // two grabs compare.
    button->setText("");
    button->SetImages({}, {});
    // This grab makes the button draw the old background once, so a copy kept from it would show
    // up in the grab after the change.
    ASSERT_EQ(QColor(Grab(*button).pixel(50, 13)), QColor(230, 230, 230));
    host.background = QBrush(QColor(0, 128, 0));

    const QPalette previous = QApplication::palette();
    QApplication::setPalette(QPalette(QColor(0, 128, 128)));
    // Lets palette events that are still queued reach the button before its colour is read.
    QApplication::processEvents();
    EXPECT_EQ(button->CurrentTextColor(), SystemColors::buttonText);
    MovePointerTo(Centre());
    EXPECT_EQ(button->CurrentTextColor(), SystemColors::buttonText);
    EXPECT_EQ(QColor(Grab(*button).pixel(50, 13)), QColor(0, 128, 0));
    // The palette belongs to the whole application, so it is put back for later tests. The checks
    // since the change are EXPECTs, which do not leave the test early.
    QApplication::setPalette(previous);
    QApplication::processEvents();
}

// A window that colours its own button while it is built, as the settings host does its tabs.
class ColouringWindow : public QWidget {
public:
    ColouringWindow()
        : form(*this, dialogs::ResetQuestion::Template,
               ControlsOfKind(*this, [this](const platform::ControlTemplate& control) -> QWidget* {
                   // Returning null declines the control without dropping it: Cancel must still
                   // exist, as the constructor gives it the focus.
                   if (control.id != dialogs::ResetQuestion::Ok)
                       return nullptr;
                   ok = new SkinnedButton(this);
                   return ok;
               })) {
        form.Place(nullptr);
        // Away from Ok, as the question opens on Cancel: Ok then shows its away colour.
        form.Control("Cancel")->setFocus();
        ok->SetStateColor(TextColor::Away, awayBlue);
    }
    // Must stay declared before the form. Members are initialised in order of declaration, so
    // behind it this null would overwrite a button stored while the form is constructed.
    SkinnedButton* ok = nullptr;

private:
    platform::Form form;
};

TEST(ButtonColours, SetWhileTheWindowIsBuiltSurviveItsFirstShow) {
    ColouringWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Handles the events that come with the first show, so that a reset of the colours by one of
    // them would be seen below.
    QApplication::processEvents();
    EXPECT_EQ(window.ok->CurrentTextColor(), awayBlue);
}

using DisabledButton = ButtonFixture<SkinnedButton>;

TEST_F(DisabledButton, CaptionIsEngravedInSystemColoursNotItsOwn) {
    // No face: the white highlight pass then shows against the dark parent.
    QFont large = button->font();
    large.setPixelSize(20);
    button->setFont(large);
    // Large letters made of straight strokes leave pixels of full colour, which the narrow
    // tolerance of 4 needs.
    button->setGeometry(20, 30, 140, 40);
    button->setText("HELL");
    button->SetStateColor(TextColor::Over, overRed);
    button->SetStateColor(TextColor::Away, overRed);
    button->SetStateColor(TextColor::Focus, overRed);
    button->setEnabled(false);

    const QImage image = Grab(*button);
    EXPECT_LE(ClosestDistance(image, SystemColors::buttonShadow), 4);
    EXPECT_LE(ClosestDistance(image, SystemColors::buttonHighlight), 4);
    // Red must exceed green by more than 20. Greys and the navy parent give 0, while the button's
    // own red gives 255.
    const QRect reddish = InkBox(image, [](QRgb p) { return qRed(p) - qGreen(p) > 20; });
    EXPECT_TRUE(reddish.isEmpty()) << "the button's own colours are not used";
}

TEST_F(DisabledButton, HandsTheFocusToTheNextTabStop) {
    auto* next = new SkinnedButton(&host);
    host.AddControl(next, buttonId + 1);
    next->setGeometry(20, 70, 100, 26);
    next->show();
    host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    button->setFocus();
    ASSERT_TRUE(button->hasFocus());

    // The second button is already shown and enabled, so there is a tab stop ready to take the
    // focus.
    button->setEnabled(false);
    EXPECT_TRUE(next->hasFocus());
}

} // namespace
