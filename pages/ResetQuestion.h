// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/SafeFile.h"
#include "platform/forms/Form.h"

#include <QBrush>
#include <QDialog>
#include <QFont>

#include <functional>

class SkinnedButton;

// The small question asked before resetting all settings or formatting the card. OK runs the
// caller's write at once; the answer tells the user it succeeded only once the card holds it,
// and otherwise why it failed. A successful reset also switches the program back to English.
// Back only closes the question.
class ResetQuestion : public QDialog {
public:
    enum Mode { ResetSettings = 0, FormatCard = 1 };
    using Write = std::function<platform::FileResult()>;

    // A pop-up over `owner`, else over the main window; exec() asks it.
    ResetQuestion(int mode, Write write, QWidget* owner = nullptr);

    void RefreshTexts();
    const platform::Form& TheForm() const { return form; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Answer();
    bool IsResetMode() const { return mode == ResetSettings; }
    QWidget& Question() const;
    // Shows a save failure's sentence in the answer, with the room it needs.
    void ShowFailure(QWidget& answer, const std::string& sentence);

    int mode;
    Write write;
    QBrush background;
    QFont labelFont;
    platform::Form form;
    SkinnedButton* okButton;
    SkinnedButton* cancelButton;
    SkinnedButton* backButton;
};
