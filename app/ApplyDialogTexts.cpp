// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ApplyDialogTexts.h"

#include "i18n/LanguageFileCache.h"
#include "i18n/ProgramTexts.h"
#include "platform/forms/Form.h"
#include "widgets/ControlText.h"

#include <QWidget>

namespace {

// Fills a window's controls from texts keyed by its table number. A missing key and an empty text
// count the same, so either way the control keeps what it already shows.
std::string ReadDialogText(const std::string& key) {
    return CachedLanguageText(LanguageFilePath(), key).value_or("");
}

} // namespace

void ApplyDialogTexts(const platform::Form& window) {
    const LanguageTextBatch oneLook;
    const std::string prefix = "IDD" + std::to_string(window.Table().number) + "_";
    if (!ReadDialogText(prefix + "Title").empty())
        window.Window().setWindowTitle(QStringLiteral("Action"));
    for (QWidget* control : window.Controls()) {
        // For table number 102 and control 7 the key is "IDD102_7".
        const std::string text =
            ReadDialogText(prefix + std::to_string(platform::ControlId(control)));
        if (!text.empty())
            SetWindowText(control, text);
    }
}
