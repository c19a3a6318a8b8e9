// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/SafeFile.h"
#include "platform/ui/Dialog.h"
#include "widgets/SkinnedButton.h"

#include <functional>

// The small question asked before resetting all settings or formatting the card. OK runs the
// caller's write at once; the answer tells the user it succeeded only once the card holds it,
// and otherwise why it failed. A successful reset also switches the program back to English.
// Back only closes the question.
class ResetQuestion : public platform::Dialog {
public:
    enum Mode { ResetSettings = 0, FormatCard = 1 };
    using Write = std::function<platform::FileResult()>;
    ResetQuestion(int mode, Write write);

    void RefreshTexts();

protected:
    void DoDataExchange() override;
    bool OnInitDialog() override;
    platform::ControlColors OnCtlColor(QWidget* control) override;

private:
    void OnOkClicked();
    void ShowAnswer(int answer, const std::string& text);
    bool IsResetMode() const { return mode == ResetSettings; }
    int Question() const;

    int mode;
    Write write;
    QBrush background;
    QFont labelFont;
    SkinnedButton cancelButton, okButton, backButton;
};
