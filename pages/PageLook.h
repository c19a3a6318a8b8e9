// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/forms/Form.h"

class QBrush;
class QFont;
class QWidget;

// What a settings page or question makes for a row of its table: a skinned button for each
// push button (default or not), a confirmed list for each list; null leaves the row to the
// widget of its kind (ControlsOfKind).
QWidget* SkinnedControlFor(const platform::ControlTemplate& control, QWidget* page);
// The maker a settings page or question hands its form: SkinnedControlFor, else the widget of
// the row's kind.
platform::Form::ControlMaker SkinnedControls(QWidget& page);

// The look of a settings page, given to its controls when the page is made: each heading in
// white over the page's background in the heading font, each skinned button over the
// background.
void GivePageLook(const platform::Form& page, const QBrush& background, const QFont& headingFont);
