// SPDX-License-Identifier: GPL-3.0-or-later
#include "i18n/TextLookup.h"

#include "i18n/LanguageFileCache.h"
#include "i18n/ProgramTexts.h"

// Looks `key` up in the language file current at the call and copies the text in one pass; a
// backslash in last place stays as it is.
std::string LoadText(std::string_view key) {
    const std::string stored = CachedLanguageText(LanguageFilePath(), key).value_or("Not found");
    std::string text;
    text.reserve(stored.size());
    for (size_t i = 0; i < stored.size(); ++i) {
        if (stored[i] == '\\' && i + 1 < stored.size() && stored[i + 1] == 'n') {
            text += '\n';
            ++i;
        } else {
            text += stored[i];
        }
    }
    return text;
}
