// SPDX-License-Identifier: GPL-3.0-or-later
#include "i18n/ProgramTexts.h"

#include <mutex>
#include <utility>

namespace {

std::mutex textsMutex;
std::string languageFilePath;

// The returned copy is complete before the lock is released, so a later Write can't change a path
// the caller holds.
std::string Read(const std::string& text) {
    std::lock_guard lock(textsMutex);
    return text;
}

void Write(std::string& text, std::string value) {
    std::lock_guard lock(textsMutex);
    // Moving avoids copying the path while readers wait.
    text = std::move(value);
}

} // namespace

std::string LanguageFilePath() {
    return Read(languageFilePath);
}
void SetLanguageFilePath(std::string path) {
    Write(languageFilePath, std::move(path));
}
