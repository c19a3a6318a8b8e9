// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/LanguageLocale.h"

#include <map>
#include <mutex>

namespace platform {
namespace {

// Maps the program's language names to locales and holds the name of the language in use. The two
// halves are independent: a name is stored without being checked against the table, and an unknown
// one only turns into American English when its locale is asked for. The mutex guards the stored
// name, which any thread may read or replace.
std::mutex languageMutex;
std::string shownLanguage;

} // namespace

QLocale LocaleForLanguage(const std::string& languageName) {
    static const std::map<std::string, QLocale> locales = {
        {"English", QLocale(QLocale::English, QLocale::UnitedStates)},
        {"French", QLocale(QLocale::French, QLocale::France)},
        {"German", QLocale(QLocale::German, QLocale::Germany)},
        {"Italian", QLocale(QLocale::Italian, QLocale::Italy)},
        {"Japanese", QLocale(QLocale::Japanese, QLocale::Japan)},
        {"Spanish", QLocale(QLocale::Spanish, QLocale::Spain)},
        {"Korean", QLocale(QLocale::Korean, QLocale::SouthKorea)},
        {"Simplified Chinese",
         QLocale(QLocale::Chinese, QLocale::SimplifiedHanScript, QLocale::China)},
        {"Traditional Chinese",
         QLocale(QLocale::Chinese, QLocale::TraditionalHanScript, QLocale::Taiwan)},
    };
    const auto found = locales.find(languageName);
    return found == locales.end() ? locales.at("English") : found->second;
}

std::string LanguageInUse() {
    std::lock_guard lock(languageMutex);
    // The copy is made while the lock is still held, so a caller never sees a half-replaced name.
    return shownLanguage;
}

void SetLanguageInUse(const std::string& languageName) {
    std::lock_guard lock(languageMutex);
    shownLanguage = languageName;
}

} // namespace platform
