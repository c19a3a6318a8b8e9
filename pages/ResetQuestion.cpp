// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/ResetQuestion.h"

#include "config/SaveFailureText.h"
#include "pages/MainWindowLink.h"
#include "pages/OptionButtons.h"
#include "resources/Artwork.h"
#include "resources/dialogs/ResetQuestion.h"
#include "widgets/ControlDescriptions.h"
#include "widgets/PageSkin.h"

ResetQuestion::ResetQuestion(int dialogMode, Write callerWrite)
    : Dialog(dialogs::ResetQuestion::Number), mode(dialogMode), write(std::move(callerWrite)) {
    using namespace dialogs::ResetQuestion;
    MapCommand(Cancel, [this] { OnCancel(); });
    MapCommand(Ok, [this] { OnOkClicked(); });
    MapCommand(Back, [this] { OnCancel(); });
}

void ResetQuestion::DoDataExchange() {
    using namespace dialogs::ResetQuestion;
    BindControl(Ok, okButton);
    BindControl(Cancel, cancelButton);
    BindControl(Back, backButton);
}

bool ResetQuestion::OnInitDialog() {
    background = PatternBrush(Bitmaps::LightTile);
    labelFont = LabelFont();
    for (SkinnedButton* button : {&cancelButton, &okButton, &backButton})
        SkinPushButton(*button);
    backButton.hide();
    RefreshTexts();
    // Of the texts only the question of this mode shows until OK is pressed.
    for (const int id : ControlsWithRole(TheForm(), platform::ControlRole::Text))
        ShowDlgItem(id, id == Question());
    setAccessibleName(QString::fromStdString(GetDlgItemText(Question())));
    // A stray Enter must never reset or format the camera.
    cancelButton.setFocus();
    return true;
}

void ResetQuestion::RefreshTexts() {
    ShowTemplateTexts(TheForm());
}

int ResetQuestion::Question() const {
    return IsResetMode() ? dialogs::ResetQuestion::ResetQuestionText
                         : dialogs::ResetQuestion::FormatQuestionText;
}

void ResetQuestion::OnOkClicked() {
    // Said done only once the card holds the change; otherwise the answer tells why not.
    const platform::FileResult written = write();
    const int answer = IsResetMode() ? dialogs::ResetQuestion::ResetDoneText
                                     : dialogs::ResetQuestion::FormatDoneText;
    if (!written)
        SetDlgItemText(answer, SaveFailureText(written.failure));
    ShowDlgItem(Question(), false);
    ShowDlgItem(answer, true);
    cancelButton.hide();
    okButton.hide();
    backButton.show();
    backButton.setFocus();
    setAccessibleName(QString::fromStdString(GetDlgItemText(answer)));

    if (written && IsResetMode() && theMainWindow) {
        theMainWindow->ChangeLanguage("English");
        theMainWindow->ShowLanguageInList(0);
    }
}

platform::ControlColors ResetQuestion::OnCtlColor(QWidget* control) {
    platform::ControlColors colors = Dialog::OnCtlColor(control);
    if (control == this) {
        colors.brush = background;
        return colors;
    }
    // The texts: black on the light tile, drawn straight over it.
    if (RoleOf(TheForm(), control) == platform::ControlRole::Text)
        return LabelColors(background, labelFont);
    return colors;
}
