// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QBrush;
class QFont;

namespace platform {
class Form;
}

// The look of a settings page, given to its controls when the page is made: each heading in
// white over the page's background in the heading font, each skinned button over the
// background.
void GivePageLook(const platform::Form& page, const QBrush& background, const QFont& headingFont);
