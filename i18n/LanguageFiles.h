// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/SafeFile.h"

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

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

// A language chosen but not yet in use: the file whose texts it shows, and what must be written
// for it. Writing is left to the caller, so that the files can share one batch (and its
// flushes) with the camera's own settings file.
struct LanguageChoice {
    struct PendingFile {
        std::filesystem::path path;
        std::string bytes;
    };
    std::string languageFile;
    std::vector<PendingFile> writes;

    // The writes as one batch for platform::replaceFiles; valid while this choice lives.
    std::vector<platform::FileToWrite> Files() const;
};

// Chooses `name` (an empty name means the one in the settings file): the file in the Language
// folder whose [Setting] Language value equals it, or, when there is none, English from all nine
// built-in files written out again; and the settings file with the choice recorded in it.
// Nothing is written and the current language stays as it is.
LanguageChoice ChooseLanguage(const std::string& name);

// Makes a chosen language the current one, once its files are written.
void UseLanguage(const LanguageChoice& choice);

// Chooses `name` as above, writes what it needs and makes it the current language.
void InitLanguage(const std::string& name);

// Start-up's InitLanguage(""): a missing settings file starts from resource `settingsTemplate`
// of type "OWNER_DATA". It is written once, with the language in it and together with the
// language files a first start writes out.
void InitLanguageAtStart(int settingsTemplate);

// Writes resource `number` of type "OWNER_DATA" to `path` byte for byte, replacing the file
// whole (see platform::replaceFile: never through a link leading elsewhere). Failures are
// silent, as every caller ignores them.
void WriteResourceFile(int number, const std::string& path);
