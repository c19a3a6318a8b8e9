// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ui/Dialog.h"

// The translucent dark veil laid over the main window while a question is asked. It is a child
// of its owner that paints the translucent colour over the owner's client area itself, so it
// needs no compositor and sits right on every desktop and at any scale.
class Veil : public platform::Dialog {
public:
    Veil();

protected:
    bool OnInitDialog() override;
    platform::ControlColors OnCtlColor(QWidget* control) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QBrush brush;
};
