// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>
#include <string_view>

// One language file carried as a resource of type "OWNER_DATA", in write-out order.
struct BuiltInLanguageFile {
    int resourceNumber;
    std::string_view fileName;
};

inline constexpr std::array<BuiltInLanguageFile, 9> BuiltInLanguageFiles = {{
    {350, "Multi_English.ini"},
    {351, "Multi_French.ini"},
    {352, "Multi_German.ini"},
    {353, "Multi_Italian.ini"},
    {360, "Multi_Japanese.ini"},
    {362, "Multi_Korean.ini"},
    {359, "Multi_Simplified_Chinese.ini"},
    {357, "Multi_Spanish.ini"},
    {358, "Multi_Traditional_Chinese.ini"},
}};

// Makes `name` the current language (an empty name means the one in the settings file): finds
// the file in the Language folder whose [Setting] Language value equals it, or writes out all
// nine built-in files and falls back to English; then records the choice in the settings file.
void InitLanguage(const std::string& name);

// Start-up's InitLanguage(""): a missing settings file starts from resource `settingsTemplate`
// of type "OWNER_DATA". It is written once, with the language in it and together with the
// language files a first start writes out.
void InitLanguageAtStart(int settingsTemplate);

// Writes resource `number` of type "OWNER_DATA" to `path` byte for byte, replacing the file
// whole (see platform::replaceFile: never through a link leading elsewhere). Failures are
// silent, as every caller ignores them.
void WriteResourceFile(int number, const std::string& path);
