// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/LanguageFaces.h"

#include "desktop/Fonts.h"
#include "forms/Form.h"

#include <QWidget>

namespace platform {

void UseLanguageFaces(const std::string& languageName) {
    ChooseLanguageFaces(languageName);
    // From the table's own font, so that a face chosen before leaves nothing behind.
    for (Form* window : Form::Live())
        window->Window().setFont(WithLanguageFaces(window->Font()));
}

} // namespace platform
