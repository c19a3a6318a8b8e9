// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/forms/LanguageFaces.h"

#include "platform/desktop/Fonts.h"
#include "platform/forms/Form.h"

#include <QWidget>

namespace platform {

void UseLanguageFaces(const std::string& languageName) {
    ChooseLanguageFaces(languageName);
    // From the table's own font, so that a face chosen before leaves nothing behind.
    for (Form* window : Form::Live())
        window->Window().setFont(WithLanguageFaces(window->Font()));
}

} // namespace platform
