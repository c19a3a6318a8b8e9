// SPDX-License-Identifier: GPL-3.0-or-later
// Windows made from their control tables: places, names, the program's own controls, and what
// Enter presses.
#include "platform/forms/Form.h"
#include "resources/dialogs/MainWindowTable.h"
#include "resources/dialogs/PhotoPageTable.h"
#include "resources/dialogs/ResetQuestionTable.h"
#include "widgets/ControlMakers.h"
#include "widgets/SkinnedButton.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Builds Forms from the program's dialog tables and checks what they do to a plain QWidget. A Form
// is constructed over a window with a maker that supplies the controls, which can then be looked
// up by name, number or table row. Place is a separate, later step: it sizes the window and, given
// an owner, ties the window to it. Most tests therefore need no visible window; the Enter test
// shows one, because focus decides which button is pressed.
TEST(FormPlaces, MainWindowClientAreaAt96Dpi) {
    QWidget window;
    const Form form(window, dialogs::MainWindow::Template, ControlsOfKind(window));
    form.Place(nullptr);
    EXPECT_EQ(window.size(), QSize(522, 429));
    // Halves round away from zero: 239 * 6 / 4 = 358.5 and 4 * 13 / 8 = 6.5.
    EXPECT_EQ(form.Control("LanguageList")->pos(), QPoint(359, 7));
    // The same scaling with negative places: -2 * 6 / 4 = -3, -17 * 13 / 8 = -27.6 gives -28, 9 *
    // 6 / 4 = 13.5 gives 14 and 11 * 13 / 8 = 17.9 gives 18.
    EXPECT_EQ(form.Pixels(-2, -17, 9, 11), QRect(-3, -28, 14, 18));
}

TEST(FormControls, EachIsNamedNumberedAndPlacedAsItsTableSays) {
    QWidget window;
    const Form form(window, dialogs::MainWindow::Template, ControlsOfKind(window));
    // Fatal on purpose: the loop uses one index for both lists, so they must be equally long and
    // in the same order.
    ASSERT_EQ(form.Controls().size(), std::size(dialogs::MainWindow::Controls));
    for (std::size_t i = 0; i < form.Controls().size(); ++i) {
        // This has to stay a reference, since Described is compared with the address of the
        // table's own row.
        const ControlTemplate& row = dialogs::MainWindow::Controls[i];
        QWidget* control = form.Controls()[i];
        EXPECT_EQ(control->objectName().toStdString(), row.name);
        EXPECT_EQ(ControlId(control), row.id) << row.name;
        EXPECT_EQ(control->parentWidget(), &window) << row.name;
        // The window is never shown, so isVisible would be false for each control. isHidden reads
        // the control's own flag instead.
        EXPECT_EQ(control->isHidden(), !row.visible) << row.name;
        EXPECT_EQ(form.Control(row.name), control);
        EXPECT_EQ(form.Described(control), &row);
    }
    EXPECT_EQ(window.objectName(), "MainWindow");
    EXPECT_NE(qobject_cast<QComboBox*>(form.Control("LanguageList")), nullptr);
    EXPECT_EQ(form.Control("NoSuchControl"), nullptr);
    EXPECT_EQ(form.ControlNumbered(4242), nullptr);
    EXPECT_EQ(form.Described(&window), nullptr) << "the window is no control of its own";
}

TEST(FormControls, TheProgramsOwnWidgetTakesTheTablesPlaceAndText) {
    QWidget window;
    std::vector<std::string> asked;
    const Form form(window, dialogs::PhotoPage::Template,
                    ControlsOfKind(window, [&](const ControlTemplate& control) -> QWidget* {
                        // Noted before the choice is made, so the rows this callback declines are
                        // counted too.
                        asked.emplace_back(control.name);
                        return control.role == ControlRole::Option ? new SkinnedButton(&window)
                                                                   : nullptr;
                    }));
    EXPECT_EQ(asked.size(), std::size(dialogs::PhotoPage::Controls)) << "asked for every row";
    auto* burst = form.ControlAs<SkinnedButton>("Burst");
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->text(), "Burst");
    // With the same scaling, 97, 89, 71, 18 becomes place (146, 145) and size 107 x 29.
    EXPECT_EQ(burst->TemplatePlace(), form.Pixels(97, 89, 71, 18));
    EXPECT_EQ(ControlId(burst), dialogs::PhotoPage::Burst);
    // The control exists but has another class, as the lookup after this one shows.
    EXPECT_EQ(form.ControlAs<SkinnedButton>("IntervalList"), nullptr)
        << "rows it declines get the widget of their kind";
    EXPECT_NE(form.ControlAs<QComboBox>("IntervalList"), nullptr);
}

TEST(FormControls, AControlMadeAtRunTimeIsFoundByNameAndNumber) {
    QWidget window;
    Form form(window, dialogs::MainWindow::Template, ControlsOfKind(window));
    // Made without a parent; Add puts it in the window, which then deletes it.
    auto* picture = new QWidget;
    form.Add(*picture, "Picture", dialogs::MainWindow::Picture);
    EXPECT_EQ(picture->parentWidget(), &window);
    EXPECT_EQ(form.Control("Picture"), picture);
    EXPECT_EQ(form.ControlNumbered(dialogs::MainWindow::Picture), picture);
    EXPECT_EQ(form.Controls().back(), picture);
}

TEST(FormRegistry, KnowsEveryLiveFormAndForgetsADestroyedOne) {
    QWidget window;
    // Held by pointer so that the form can end while its window lives on, which is the state the
    // last check needs.
    auto form =
        std::make_unique<Form>(window, dialogs::ResetQuestion::Template, ControlsOfKind(window));
    EXPECT_EQ(Form::Of(&window), form.get());
    form.reset();
    EXPECT_EQ(Form::Of(&window), nullptr);
}

TEST(FormPlaces, APageSitsInsideItsParentAndAPopUpCentresOnItsOwner) {
    // The owner is declared first so that it is destroyed last. Place makes it the parent of the
    // page and the question, and a parent destroyed earlier would try to delete these stack
    // objects.
    QWidget owner;
    owner.setGeometry(100, 100, 600, 500);
    QWidget page;
    const Form pageForm(page, dialogs::PhotoPage::Template, ControlsOfKind(page));
    pageForm.Place(&owner);
    EXPECT_EQ(page.parentWidget(), &owner);
    EXPECT_FALSE(page.isWindow());
    // 22 * 13 / 8 = 35.75 puts the page 36 pixels down in its parent; its size is 552 x 455.
    EXPECT_EQ(page.geometry(), pageForm.Pixels(0, 22, 368, 280));

    QWidget question;
    const Form questionForm(question, dialogs::ResetQuestion::Template, ControlsOfKind(question));
    questionForm.Place(&owner);
    EXPECT_TRUE(question.isWindow());
    EXPECT_EQ(question.parentWidget(), &owner) << "owned, so kept in front of its owner";
    // The question is a top-level window with its geometry in screen coordinates, so the owner's
    // centre is mapped to the screen first.
    const QPoint ownerCentre = QRect(owner.mapToGlobal(QPoint(0, 0)), owner.size()).center();
    // The length adds both axes, which leaves one pixel of rounding for each.
    EXPECT_LE((question.geometry().center() - ownerCentre).manhattanLength(), 2);
}

// Enter presses the focused button, else the table's default button; a page without a default
// button presses nothing.
TEST(FormKeys, EnterPressesTheFocusedButtonElseTheDefaultOne) {
    QWidget window;
    std::vector<std::string> pressed;
    const Form form(window, dialogs::ResetQuestion::Template,
                    ControlsOfKind(window, [&](const ControlTemplate& control) -> QWidget* {
                        // Labels are left to the widget of their kind; the other rows become
                        // buttons that report their row's name.
                        if (control.kind == ControlKind::Label)
                            return nullptr;
                        auto* button = new SkinnedButton(&window);
                        // The row is copied into the handler, which runs long after this callback
                        // has returned its reference.
                        QObject::connect(button, &SkinnedButton::clicked, [&pressed, control] {
                            pressed.emplace_back(control.name);
                        });
                        return button;
                    }));
    form.Place(nullptr);
    window.show();
    window.activateWindow();
    // Keyboard focus belongs to the active window, so the focus steps below have to wait for
    // activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    // Takes the focus off the buttons, so the first press falls to the default button, "Ok".
    window.setFocus();
    EXPECT_TRUE(form.PressDefaultButton());
    form.Control("Cancel")->setFocus();
    EXPECT_TRUE(form.PressDefaultButton());
    // The order matters: "Ok" came from the default, "Cancel" from the focus, and neither call
    // pressed both.
    EXPECT_EQ(pressed, (std::vector<std::string>{"Ok", "Cancel"}));

    QWidget pageWindow;
    const Form page(pageWindow, dialogs::PhotoPage::Template, ControlsOfKind(pageWindow));
    EXPECT_FALSE(page.PressDefaultButton()) << "a page has no default button";
}

} // namespace
