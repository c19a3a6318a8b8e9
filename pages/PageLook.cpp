// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/PageLook.h"

#include "platform/forms/Form.h"
#include "widgets/ConfirmedList.h"
#include "widgets/ControlDescriptions.h"
#include "widgets/ControlMakers.h"
#include "widgets/PageSkin.h"
#include "widgets/SkinnedButton.h"
#include "widgets/StaticControl.h"

#include <QPaintEvent>
#include <QPainter>

// Chooses the widgets for a page's control table, then gives the finished controls their look, in
// two separate steps. SkinnedControls wraps SkinnedControlFor as the maker a form is built with;
// GivePageLook runs once the form has its controls and tells them apart by their dynamic type.
QWidget* SkinnedControlFor(const platform::ControlTemplate& control, QWidget* page) {
    // A list takes a new value only when it is picked or confirmed: no arrow key writes the card.
    if (control.kind == platform::ControlKind::ComboBox)
        return new ConfirmedList(page);
    const bool pushButton = control.kind == platform::ControlKind::PushButton ||
                            control.kind == platform::ControlKind::DefaultPushButton;
    return pushButton ? new SkinnedButton(page) : nullptr;
}

// The maker holds `page` by reference and makes it the parent of the widgets, so it must not be
// called once the page is gone.
platform::Form::ControlMaker SkinnedControls(QWidget& page) {
    return ControlsOfKind(page, [&page](const platform::ControlTemplate& control) {
        return SkinnedControlFor(control, &page);
    });
}

void GivePageLook(const platform::Form& page, const QBrush& background, const QFont& headingFont) {
    for (QWidget* control : page.Controls()) {
        // A static control with a role other than Heading keeps the look it has.
        if (auto* button = dynamic_cast<SkinnedButton*>(control))
            button->SetBackdrop(background);
        else if (auto* label = dynamic_cast<StaticControl*>(control);
                 label && RoleOf(page, label) == platform::ControlRole::Heading)
            label->SetLook(WhiteLabelColors(background, headingFont));
    }
}
