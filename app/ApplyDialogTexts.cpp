// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ApplyDialogTexts.h"

#include "i18n/ProgramTexts.h"
#include "platform/ProfileFile.h"
#include "platform/ui/Dialog.h"

namespace {

std::string ReadDialogText(const std::string& key) {
    return platform::readProfileString(LanguageFilePath(), "String", key, "", 1000);
}

} // namespace

void ApplyDialogTexts(platform::Dialog& window, int dialogNumber) {
    const std::string prefix = "IDD" + std::to_string(dialogNumber) + "_";
    if (!ReadDialogText(prefix + "Title").empty())
        window.setWindowTitle(QStringLiteral("Action"));
    for (QWidget* control : window.Controls()) {
        const std::string text =
            ReadDialogText(prefix + std::to_string(platform::ControlId(control)));
        if (!text.empty())
            platform::SetWindowText(control, text);
    }
}
