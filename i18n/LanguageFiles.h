// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/SafeFile.h"

#include <array>
#include <filesystem>
#include <optional>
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
        bool knownToDiffer = false;                  // read just now, and found holding other bytes
        std::optional<platform::SeenFile> seen = {}; // what that read found of it
        bool knownMissing = false;                   // found missing just now
        bool folderMadeNow = false;                  // its folder was made for it
    };
    std::string language; // the language it shows: the one asked for, or English instead
    std::string languageFile;
    std::vector<PendingFile> writes;
    // The camera's own file, which the writes must land beside (platform::FileToWrite's
    // onDeviceOf); empty for a folder that holds no camera.
    std::filesystem::path cameraFile;

    // The writes as one batch for platform::ReplaceFiles; valid while this choice lives.
    std::vector<platform::FileToWrite> Files() const;
};

// Chooses `name` (an empty name means the one in the settings file) on the camera at
// `cameraFolder`: the file in its Language folder whose [Setting] Language value equals it, or,
// when there is none, English from all nine built-in files written out again; and the settings
// file with the choice recorded in it.
// Nothing is written and the current language stays as it is (files a start left waiting are
// written first, so that the folder is whole).
LanguageChoice ChooseLanguage(const std::filesystem::path& cameraFolder, const std::string& name);

// Makes a chosen language the current one, once its files are written.
void UseLanguage(const LanguageChoice& choice);

// The language of the current choice; empty before the first.
const std::string& CurrentLanguageName();

// Chooses `name` as above, writes what it needs and makes it the current language.
void InitLanguage(const std::filesystem::path& cameraFolder, const std::string& name);

// The resource of type "OWNER_DATA" that a missing "setting.ini" starts from.
inline constexpr int settingsTemplateResource = 282;

// Start-up's choice on the camera at `cameraFolder`, InitLanguage(cameraFolder, ""): a missing
// settings file starts from resource `settingsTemplate` (settingsTemplateResource) of type
// "OWNER_DATA". It is written once, with the language in it and together with the language files a
// first start writes out. Those files wait: their texts show from memory until
// WritePendingLanguageFiles, which the window calls once it has shown itself, so that a first start
// on a slow card is seen at once. The settings file that is there gets the FAT hidden attribute
// through the open that reads it.
void ChooseLanguageAtStart(const std::filesystem::path& cameraFolder, int settingsTemplate);

// Writes what ChooseLanguageAtStart left waiting, in one batch; nothing when nothing waits. The
// texts show from the card again once the language file is there.
void WritePendingLanguageFiles();

// The program's language choice on the camera at `cameraFolder`, as a start of the window there
// and then a pick in its language list make it: "setting.ini" (from its template when missing,
// hidden), the language files when they are missing, and `name` recorded. Touches neither the
// program's own language nor any other process-wide state, so that several cameras can be
// written at once.
void WriteLanguageChoiceOn(const std::filesystem::path& cameraFolder, const std::string& name);

// Resource `settingsTemplate`, for a settings file missing at `settingFile`; nothing when it
// exists.
std::optional<std::string> MissingSettingsTemplate(const std::string& settingFile,
                                                   int settingsTemplate);
