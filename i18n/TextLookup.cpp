#include "i18n/TextLookup.h"

#include "i18n/ProgramTexts.h"
#include "platform/ProfileFile.h"

std::string LoadText(std::string_view key) {
    const std::string stored =
        platform::readProfileString(LanguageFilePath(), "String", key, "Not found", 1000);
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
