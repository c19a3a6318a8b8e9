// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/ControlDescriptions.h"

#include "i18n/TextLookup.h"
#include "platform/ui/DateControls.h"
#include "platform/ui/Dialog.h"

#include <algorithm>

namespace {

const platform::ControlTemplate* Described(const platform::Dialog& window, int id) {
    const auto& controls = window.Template().controls;
    const auto found = std::find_if(controls.begin(), controls.end(),
                                    [id](const auto& control) { return control.id == id; });
    return found == controls.end() ? nullptr : &*found;
}

} // namespace

void ShowTemplateTexts(platform::Dialog& window) {
    const platform::DialogTemplate& described = window.Template();
    if (!described.nameKey.empty())
        window.setAccessibleName(QString::fromStdString(LoadText(described.nameKey)));
    for (const platform::ControlTemplate& control : described.controls) {
        if (!control.textKey.empty())
            window.SetDlgItemText(control.id, LoadText(control.textKey));
        QWidget* shown = window.GetDlgItem(control.id);
        if (!control.nameKey.empty() && shown)
            shown->setAccessibleName(QString::fromStdString(LoadText(control.nameKey)));
        if (control.kind == platform::ControlKind::MonthCalendar && shown)
            platform::NameCalendarParts(shown,
                                        {QString::fromStdString(LoadText("MSG_PREVIOUS_MONTH")),
                                         QString::fromStdString(LoadText("MSG_NEXT_MONTH")),
                                         QString::fromStdString(LoadText("MSG_MONTH")),
                                         QString::fromStdString(LoadText("MSG_YEAR"))});
    }
}

std::string ControlText(const platform::Dialog& window, int id) {
    const platform::ControlTemplate* control = Described(window, id);
    return control && !control->textKey.empty() ? LoadText(control->textKey) : std::string();
}

std::vector<int> ControlsWithRole(const platform::Dialog& window, platform::ControlRole role) {
    std::vector<int> ids;
    for (const platform::ControlTemplate& control : window.Template().controls)
        if (control.role == role)
            ids.push_back(control.id);
    return ids;
}

std::optional<platform::ControlRole> RoleOf(const platform::Dialog& window,
                                            const QWidget* control) {
    const int id = platform::ControlId(control);
    if (id == -1)
        return std::nullopt;
    const platform::ControlTemplate* described = Described(window, id);
    return described ? std::optional(described->role) : std::nullopt;
}
