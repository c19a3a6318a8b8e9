// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/ControlDescriptions.h"

#include "i18n/BuiltInTexts.h"
#include "i18n/LanguageFileCache.h"
#include "i18n/LanguageFiles.h"
#include "i18n/TextLookup.h"
#include "platform/forms/Form.h"
#include "widgets/ControlText.h"
#include "widgets/DateControls.h"

#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace {

// Answers questions about a window from the template table its Form carries, and puts the table's
// texts on the live widgets. Texts and names are looked up by key at each call, so running
// ShowTemplateTexts again replaces the earlier ones with those of the language then current.
// ControlText and ControlsWithRole work from the table alone, while RoleOf starts from a widget.
const platform::ControlTemplate* Described(const platform::Form& window, int id) {
    const auto& controls = window.Table().controls;
    const auto found = std::find_if(controls.begin(), controls.end(),
                                    [id](const auto& control) { return control.id == id; });
    return found == controls.end() ? nullptr : &*found;
}

} // namespace

void ShowTemplateTexts(const platform::Form& window) {
    // Stays in scope until the function returns, so it spans the text lookups below.
    const LanguageTextBatch oneLook;
    const platform::DialogTemplate& described = window.Table();
    if (!described.nameKey.empty())
        window.Window().setAccessibleName(QString::fromStdString(LoadText(described.nameKey)));
    for (const platform::ControlTemplate& control : described.controls) {
        // The checks on `shown` below skip a row for which the form gives no widget; the other
        // rows still get their texts.
        QWidget* shown = window.Control(control.name);
        if (!control.textKey.empty() && shown)
            SetWindowText(shown, LoadText(control.textKey));
        if (!control.nameKey.empty() && shown)
            shown->setAccessibleName(QString::fromStdString(LoadText(control.nameKey)));
        if (control.kind == platform::ControlKind::MonthCalendar && shown)
            NameCalendarParts(shown, {QString::fromStdString(LoadText("MSG_PREVIOUS_MONTH")),
                                      QString::fromStdString(LoadText("MSG_NEXT_MONTH")),
                                      QString::fromStdString(LoadText("MSG_MONTH")),
                                      QString::fromStdString(LoadText("MSG_YEAR"))});
        // The time field's parts, from the texts the program carries (older language files on
        // the card lack them).
        if (control.kind == platform::ControlKind::TimePicker && shown) {
            QStringList parts;
            // The order is fixed: the time field's accessible interface takes names[0] for hours,
            // names[1] for minutes and names[2] for seconds, and gives no part name unless the
            // list has exactly three.
            for (const char* key : {"MSG_HOUR", "MSG_MINUTE", "MSG_SECOND"})
                parts << QString::fromStdString(BuiltInText(CurrentLanguageName(), key));
            shown->setProperty(timePartNamesProperty, parts);
        }
    }
}

// Reads the key from the table, not the widget, so the result doesn't depend on what the control
// shows at the moment; an unknown number also gives an empty string.
std::string ControlText(const platform::Form& window, int id) {
    const platform::ControlTemplate* control = Described(window, id);
    return control && !control->textKey.empty() ? LoadText(control->textKey) : std::string();
}

std::vector<int> ControlsWithRole(const platform::Form& window, platform::ControlRole role) {
    std::vector<int> ids;
    for (const platform::ControlTemplate& control : window.Table().controls)
        if (control.role == role)
            ids.push_back(control.id);
    return ids;
}

std::optional<platform::ControlRole> RoleOf(const platform::Form& window, const QWidget* control) {
    const platform::ControlTemplate* described = window.Described(control);
    return described ? std::optional(described->role) : std::nullopt;
}
