/*
 * Asks the user to confirm a settings reset or a card format and, after OK, turns the same window
 * into a result message with a Back button. The mode given at construction picks which question
 * and which result text appear. The answer travels through the caller's integer, which the
 * constructor and Cancel set to 0 and OK sets to 1. Setup runs in steps: the constructor maps the
 * commands, DoDataExchange ties the button members to their controls, and OnInitDialog skins those
 * buttons and picks the visible text.
 */
#include "pages/ResetAllDlg.h"

#include "app/CVORN_UIDlg.h"
#include "i18n/TextLookup.h"
#include "pages/CGeneralDlg.h"
#include "pages/CPhoteResDlg.h"
#include "pages/CVideoResDlg.h"
#include "pages/OptionButtons.h"
#include "pages/ProgramWindows.h"
#include "widgets/PageSkin.h"

#include <QComboBox>

namespace {
constexpr int okId = 1124;
constexpr int cancelId = 1125;
constexpr int backId = 1027;
constexpr int resetResultId = 1126;
constexpr int formatResultId = 1127;
constexpr int resetQuestionId = 1128;
constexpr int formatQuestionId = 1129;

// The page pointers are null while their pages do not exist, so a missing page is passed over.
void Repaint(QWidget* page) {
    if (page)
        page->update();
}
} // namespace

// The pointer is written here and again by the button handlers, so it must not be null and the
// integer must outlive the dialog.
ResetAllDlg::ResetAllDlg(int* callerResult, int dialogMode)
    : Dialog(265), result(callerResult), mode(dialogMode) {
    *result = 0;
    MapCommand(cancelId, [this] {
        *result = 0;
        OnCancel();
    });
    MapCommand(okId, [this] { OnOkClicked(); });
    // Back closes the window as Cancel does but leaves the result alone, so the 1 written by OK
    // survives.
    MapCommand(backId, [this] { OnCancel(); });
}

void ResetAllDlg::DoDataExchange() {
    BindControl(okId, okButton);
    BindControl(cancelId, cancelButton);
    BindControl(backId, backButton);
}

bool ResetAllDlg::OnInitDialog() {
    background = PatternBrush(192);
    labelFont = LabelFont();
    for (CButtonST* button : {&cancelButton, &okButton, &backButton})
        SkinPushButton(*button);
    backButton.hide();
    RefreshTexts();
    const int shownQuestion = IsResetMode() ? resetQuestionId : formatQuestionId;
    // One of the four texts stays visible. In FormatCard mode shownQuestion is 1129, so 1128, 1126
    // and 1127 are hidden.
    for (const int id : {resetQuestionId, formatQuestionId, resetResultId, formatResultId})
        ShowDlgItem(id, id == shownQuestion);
    // Reads the question's text back from the control, so it has to come after RefreshTexts has
    // filled it in.
    setAccessibleName(QString::fromStdString(GetDlgItemText(shownQuestion)));
    // A stray Enter must never reset or format the camera.
    cancelButton.setFocus();
    return true;
}

void ResetAllDlg::RefreshTexts() {
    const std::pair<int, const char*> texts[] = {{resetResultId, "IDC_RETALL_MSG"},
                                                 {resetQuestionId, "IDC_RETALL_MSG2"},
                                                 {formatQuestionId, "IDC_RETALL_MSG3"},
                                                 {formatResultId, "IDC_RETALL_MSG4"},
                                                 {cancelId, "ID_RESET_CANCEL"},
                                                 {okId, "ID_RESET_OK"},
                                                 {backId, "IDC_RESET_BACK"}};
    for (const auto& [id, key] : texts)
        SetDlgItemText(id, LoadText(key));
}

void ResetAllDlg::OnOkClicked() {
    *result = 1;
    ShowDlgItem(IsResetMode() ? resetQuestionId : formatQuestionId, false);
    ShowDlgItem(IsResetMode() ? resetResultId : formatResultId, true);
    cancelButton.hide();
    okButton.hide();
    backButton.show();
    // The button that had the focus has just been hidden, so the keyboard is given to the one that
    // remains.
    backButton.setFocus();
    setAccessibleName(
        QString::fromStdString(GetDlgItemText(IsResetMode() ? resetResultId : formatResultId)));

    theMainWindow->ChangeLanguage("English");
    theMainWindow->LanguageList()->setCurrentIndex(0);

    Repaint(theGeneralPage);
    Repaint(thePhotoPage);
    Repaint(theVideoPage);
}

platform::ControlColors ResetAllDlg::OnCtlColor(QWidget* control) {
    platform::ControlColors colors = Dialog::OnCtlColor(control);
    // The dialog's own surface takes the tile but keeps the other colors of the base class.
    if (control == this) {
        colors.brush = background;
        return colors;
    }
    switch (platform::ControlId(control)) {
    case resetResultId:
    case formatResultId:
    case resetQuestionId:
    case formatQuestionId:
        // Black text on the light tile, drawn straight over it.
        return LabelColors(background, labelFont);
    default:
        return colors;
    }
}
