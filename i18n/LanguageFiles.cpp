// SPDX-License-Identifier: GPL-3.0-or-later
#include "i18n/LanguageFiles.h"

#include "i18n/ProgramTexts.h"
#include "platform/FileSystem.h"
#include "platform/ProfileFile.h"
#include "platform/Resources.h"
#include "platform/SafeFile.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace {

constexpr std::size_t textBufferSize = 1000;

std::string languageFolder() {
    return WorkFolder() + "Language";
}

std::string languageFileIn(const std::string& folder, std::string_view fileName) {
    return folder + "/" + std::string(fileName);
}

// The bytes of resource `number` to write at `path`; nothing for a file too big to be read,
// which is not ours to judge and so is not replaced either.
std::optional<std::string> ResourceBytesFor(int number, const std::string& path) {
    std::string present;
    if (platform::readWholeFile(path, present).failure == platform::FileFailure::TooLarge)
        return std::nullopt;
    return platform::loadResource("OWNER_DATA", number);
}

// Chooses `name` (see ChooseLanguage). `missingSettings` is the text the settings file starts
// from when it is missing, written with the language in it; without one the settings file on
// the card is changed. Every file goes out in one batch, so a first start flushes each folder
// once rather than once per file.
// The file in `folder` whose language is `wanted`: the current language file when it still is
// (a choice of the language already shown reads one file, not the folder), else the first of
// the folder's files that names it; empty when none does.
std::string FileOfLanguage(const std::string& folder, const std::string& wanted) {
    const auto languageOf = [](const std::string& path) {
        return platform::readProfileString(path, "Setting", "Language", "", textBufferSize);
    };
    const std::string current = LanguageFilePath();
    if (!current.empty() && std::filesystem::path(current).parent_path() == folder &&
        current.ends_with(".ini") && languageOf(current) == wanted)
        return current;
    for (const std::string& fileName : platform::findFiles(folder, "*.ini")) {
        const std::string path = languageFileIn(folder, fileName);
        const std::string language = languageOf(path);
        if (!language.empty() && language == wanted)
            return path;
    }
    return {};
}

LanguageChoice Choose(const std::string& name, const std::optional<std::string>& missingSettings) {
    const std::string settingFile = SettingFilePath();
    // The settings file is read once: for the language it names and as the base of its change.
    const std::optional<std::string> settingsNow =
        missingSettings ? missingSettings : platform::readProfileBytes(settingFile);
    std::string wanted = name;
    if (wanted.empty())
        wanted = settingsNow ? platform::profileStringIn(*settingsNow, "Setting", "Language",
                                                         "English", textBufferSize)
                             : std::string("English");

    const std::string folder = languageFolder();
    platform::setHiddenAttribute(folder);

    LanguageChoice choice;
    choice.languageFile = FileOfLanguage(folder, wanted);
    if (choice.languageFile.empty()) {
        std::error_code ignored;
        std::filesystem::create_directory(folder, ignored);
        // A "Language" that is a link may lead off the card: nothing is written through it.
        if (!std::filesystem::is_symlink(folder, ignored))
            for (const auto& file : BuiltInLanguageFiles) {
                const std::string path = languageFileIn(folder, file.fileName);
                if (auto bytes = ResourceBytesFor(file.resourceNumber, path))
                    choice.writes.push_back({path, std::move(*bytes)});
            }
        choice.languageFile = languageFileIn(folder, BuiltInLanguageFiles.front().fileName);
        wanted = "English";
    }

    if (settingsNow) {
        std::string settings =
            platform::profileBytesWithString(*settingsNow, "Setting", "Language", wanted);
        if (missingSettings || settings != *settingsNow)
            choice.writes.push_back({settingFile, std::move(settings)});
    }
    return choice;
}

void WriteAndUse(const LanguageChoice& choice) {
    platform::replaceFiles(choice.Files());
    UseLanguage(choice);
}

} // namespace

void WriteResourceFile(int number, const std::string& path) {
    if (const auto bytes = ResourceBytesFor(number, path))
        platform::replaceFile(path, *bytes);
}

std::vector<platform::FileToWrite> LanguageChoice::Files() const {
    std::vector<platform::FileToWrite> files;
    files.reserve(writes.size());
    for (const PendingFile& file : writes)
        files.push_back({file.path, file.bytes});
    return files;
}

LanguageChoice ChooseLanguage(const std::string& name) {
    return Choose(name, std::nullopt);
}

void UseLanguage(const LanguageChoice& choice) {
    SetLanguageFilePath(choice.languageFile);
}

void InitLanguage(const std::string& name) {
    WriteAndUse(ChooseLanguage(name));
}

void InitLanguageAtStart(int settingsTemplate) {
    std::optional<std::string> missingSettings;
    std::error_code ignored;
    if (!std::filesystem::exists(std::filesystem::symlink_status(SettingFilePath(), ignored)))
        missingSettings = platform::loadResource("OWNER_DATA", settingsTemplate);
    WriteAndUse(Choose("", missingSettings));
}
