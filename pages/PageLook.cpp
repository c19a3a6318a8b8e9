// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/PageLook.h"

#include "platform/ui/Form.h"
#include "platform/ui/StaticControl.h"
#include "widgets/ControlDescriptions.h"
#include "widgets/PageSkin.h"
#include "widgets/SkinnedButton.h"

#include <QPaintEvent>
#include <QPainter>

void GivePageLook(const platform::Form& page, const QBrush& background, const QFont& headingFont) {
    for (QWidget* control : page.Controls()) {
        if (auto* button = dynamic_cast<SkinnedButton*>(control))
            button->SetBackdrop(background);
        else if (auto* label = dynamic_cast<platform::StaticControl*>(control);
                 label && RoleOf(page, label) == platform::ControlRole::Heading)
            label->SetLook(WhiteLabelColors(background, headingFont));
    }
}

void PaintBackground(QWidget& window, const QPaintEvent& event, const QBrush& background) {
    QPainter painter(&window);
    // A pattern repeats from the window's own top-left corner.
    painter.setBrushOrigin(0, 0);
    // Each part on its own: a small repaint stays on this thread instead of filling the whole
    // window through the clip with the painter's helper threads.
    for (const QRect& part : event.region())
        painter.fillRect(part, background);
}
