// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>

#include <string>

namespace platform {

// The locale whose month and day names, first day of the week and date order the windows use
// for one of the program's languages: American English, France, Germany, Italy, Japan, Spain,
// Korea, mainland China and Taiwan. American English for a name it doesn't know.
QLocale LocaleForLanguage(const std::string& languageName);

// The language the windows show, as ChooseLanguageFaces last made it; empty before.
std::string LanguageInUse();
void SetLanguageInUse(const std::string& languageName);

} // namespace platform
