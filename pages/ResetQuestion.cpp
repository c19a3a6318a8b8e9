// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/ResetQuestion.h"

#include "config/SaveFailureText.h"
#include "pages/MainWindowLink.h"
#include "pages/OptionButtons.h"
#include "pages/PageLook.h"
#include "platform/desktop/Fonts.h"
#include "resources/Artwork.h"
#include "resources/dialogs/ResetQuestionTable.h"
#include "widgets/ControlDescriptions.h"
#include "widgets/ControlText.h"
#include "widgets/PageSkin.h"
#include "widgets/SkinnedButton.h"
#include "widgets/StaticControl.h"
#include "widgets/TextFit.h"

#include <QAccessible>
#include <QFontInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>

ResetQuestion::ResetQuestion(int dialogMode, Write callerWrite, QWidget* owner)
    : mode(dialogMode), write(std::move(callerWrite)), background(PatternBrush(Bitmaps::LightTile)),
      labelFont(LabelFont()), form(*this, dialogs::ResetQuestion::Template, SkinnedControls(*this)),
      okButton(form.ControlAs<SkinnedButton>("Ok")),
      cancelButton(form.ControlAs<SkinnedButton>("Cancel")),
      backButton(form.ControlAs<SkinnedButton>("Back")) {
    form.Place(owner);
    for (SkinnedButton* button : {cancelButton, okButton, backButton})
        SkinPushButton(*button);
    // The texts: black on the light tile, drawn straight over it.
    for (const int id : ControlsWithRole(form, platform::ControlRole::Text))
        if (auto* text = dynamic_cast<StaticControl*>(form.ControlNumbered(id)))
            text->SetLook(LabelColors(background, labelFont));
    connect(okButton, &SkinnedButton::clicked, this, [this] { Answer(); });
    connect(cancelButton, &SkinnedButton::clicked, this, &QDialog::reject);
    connect(backButton, &SkinnedButton::clicked, this, &QDialog::reject);

    backButton->hide();
    RefreshTexts();
    // Of the texts only the question of this mode shows until OK is pressed.
    for (const int id : ControlsWithRole(form, platform::ControlRole::Text))
        form.ControlNumbered(id)->setVisible(form.ControlNumbered(id) == &Question());
    setAccessibleName(QString::fromStdString(WindowText(&Question())));
    platform::OrderTabStops(*this);
    // A stray Enter must never reset or format the camera.
    cancelButton->setFocus();
}

void ResetQuestion::RefreshTexts() {
    ShowTemplateTexts(form);
}

// Follows the mode alone, so it returns the same control each time; the constructor relies on this
// when it compares addresses to find the text to show.
QWidget& ResetQuestion::Question() const {
    return *form.ControlNumbered(IsResetMode() ? dialogs::ResetQuestion::ResetQuestionText
                                               : dialogs::ResetQuestion::FormatQuestionText);
}

void ResetQuestion::ShowFailure(QWidget& answer, const std::string& sentence) {
    auto* text = dynamic_cast<StaticControl*>(&answer);
    if (!text) {
        SetWindowText(&answer, sentence);
        return;
    }
    // A failure's sentence is far longer than "Change Succeeded": it takes the room of the
    // questions it replaces, down to half a line above the buttons, in the largest size of the
    // label font that holds it there whole, so that it never grows down to the buttons.
    QRect questions;
    for (const int id :
         {dialogs::ResetQuestion::ResetQuestionText, dialogs::ResetQuestion::FormatQuestionText})
        if (auto* question = dynamic_cast<StaticControl*>(form.ControlNumbered(id)))
            questions = questions.united(question->TemplatePlace());
    const int buttonsTop = form.ControlNumbered(dialogs::ResetQuestion::Back)->geometry().top();
    const QString shown = DisplayedStaticText(sentence);
    QFont font = labelFont;
    QRect place = questions;
    for (int pixels = QFontInfo(labelFont).pixelSize();; --pixels) {
        font.setPixelSize(pixels);
        // The language's own faces draw it, with their own line height.
        const QFont drawn = platform::WithLanguageFaces(font);
        place.setBottom(buttonsTop - 1 - QFontMetrics(drawn).height() / 2);
        if (pixels <= readableFloorPixels ||
            TextFits(shown, drawn, StaticControl::Layout(), place.size()))
            break;
    }
    text->SetLook(LabelColors(background, font));
    text->SetTemplatePlace(place);
    text->SetText(sentence);
}

void ResetQuestion::Answer() {
    // Said done only once the card holds the change; otherwise the answer tells why not.
    const platform::FileResult written = write();
    QWidget& answer = *form.ControlNumbered(IsResetMode() ? dialogs::ResetQuestion::ResetDoneText
                                                          : dialogs::ResetQuestion::FormatDoneText);
    if (!written)
        ShowFailure(answer, SaveFailureText(written.failure));
    Question().hide();
    // The answer is an alert: a screen reader says it as it shows, whatever holds the focus.
    answer.setProperty("accessibleRole", static_cast<int>(QAccessible::AlertMessage));
    answer.show();
    cancelButton->hide();
    okButton->hide();
    backButton->show();
    backButton->setFocus();
    setAccessibleName(QString::fromStdString(WindowText(&answer)));
    QAccessibleEvent alert(&answer, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
    if (written && IsResetMode() && theMainWindow) {
        theMainWindow->ShowLanguage("English");
        theMainWindow->ShowLanguageInList(0);
    }
}

void ResetQuestion::paintEvent(QPaintEvent* event) {
    PaintBackground(*this, *event, background);
}

void ResetQuestion::keyPressEvent(QKeyEvent* event) {
    // Enter presses the focused button, else the default one; Escape goes back as Cancel does.
    if (!form.PressForEnter(*event, *this))
        QDialog::keyPressEvent(event);
}
