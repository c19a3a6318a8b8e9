// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ui/Dialog.h"
#include "widgets/CButtonST.h"

// The small question asked before resetting all settings or formatting the card. It changes no
// record itself: it writes 1 into the caller's integer when the user presses OK, and the caller
// acts once it has closed. OK also switches the program back to English.
class ResetAllDlg : public platform::Dialog {
public:
    enum Mode { ResetSettings = 0, FormatCard = 1 };

    // Sets *result to 0 at once.
    ResetAllDlg(int* result, int mode);

    void RefreshTexts();

protected:
    void DoDataExchange() override;
    bool OnInitDialog() override;
    platform::ControlColors OnCtlColor(QWidget* control) override;

private:
    void OnOkClicked();
    bool IsResetMode() const { return mode == ResetSettings; }
    int Question() const;

    int* result;
    int mode;
    QBrush background;
    QFont labelFont;
    CButtonST cancelButton, okButton, backButton;
};
