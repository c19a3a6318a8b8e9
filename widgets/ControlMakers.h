// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/forms/Form.h"

class QWidget;

// The widget of a control's kind, made in `window`: a push button, the plain hover button, a
// static text or picture (StaticControl, the picture loaded from the resources), a drop-down
// list, an edit field, a read-only notes box, the month calendar, the time picker or a progress
// bar.
QWidget* MakeControlOfKind(const platform::ControlTemplate& control, QWidget& window);

// What a window hands its form: `own` makes the window's own widget for a row where it has one
// (a skinned button, say) and answers null for the others, which get the widget of their kind.
platform::Form::ControlMaker ControlsOfKind(QWidget& window, platform::Form::ControlMaker own = {});
