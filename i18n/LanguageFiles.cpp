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

// Makes `name` the current language (see InitLanguage). `missingSettings` is the text the
// settings file starts from when it is missing, written with the language in it; without one
// the settings file on the card is changed. Every file goes out in one batch, so a first start
// flushes each folder once rather than once per file.
void ChooseLanguage(const std::string& name, const std::optional<std::string>& missingSettings) {
    const std::string settingFile = SettingFilePath();
    std::string wanted = name;
    if (wanted.empty())
        wanted = missingSettings ? platform::profileStringIn(*missingSettings, "Setting",
                                                             "Language", "English", textBufferSize)
                                 : platform::readProfileString(settingFile, "Setting", "Language",
                                                               "English", textBufferSize);

    const std::string folder = languageFolder();
    const auto candidates = platform::findFiles(folder, "*.ini");
    platform::setHiddenAttribute(folder);

    bool found = false;
    for (const std::string& fileName : candidates) {
        const std::string path = languageFileIn(folder, fileName);
        const std::string language =
            platform::readProfileString(path, "Setting", "Language", "", textBufferSize);
        if (!language.empty() && language == wanted) {
            SetLanguageFilePath(path);
            found = true;
            break;
        }
    }

    std::vector<std::string> contents;
    contents.reserve(BuiltInLanguageFiles.size() + 1); // the views below stay valid
    std::vector<platform::FileToWrite> files;
    if (!found) {
        std::error_code ignored;
        std::filesystem::create_directory(folder, ignored);
        // A "Language" that is a link may lead off the card: nothing is written through it.
        if (!std::filesystem::is_symlink(folder, ignored))
            for (const auto& file : BuiltInLanguageFiles) {
                const std::string path = languageFileIn(folder, file.fileName);
                if (auto bytes = ResourceBytesFor(file.resourceNumber, path))
                    files.push_back({path, contents.emplace_back(std::move(*bytes))});
            }
        SetLanguageFilePath(languageFileIn(folder, BuiltInLanguageFiles.front().fileName));
        wanted = "English";
    }

    auto settings =
        missingSettings
            ? std::optional(
                  platform::profileBytesWithString(*missingSettings, "Setting", "Language", wanted))
            : platform::profileFileWithString(settingFile, "Setting", "Language", wanted);
    if (settings)
        files.push_back({settingFile, contents.emplace_back(std::move(*settings))});
    platform::replaceFiles(files);
}

} // namespace

void WriteResourceFile(int number, const std::string& path) {
    if (const auto bytes = ResourceBytesFor(number, path))
        platform::replaceFile(path, *bytes);
}

void InitLanguage(const std::string& name) {
    ChooseLanguage(name, std::nullopt);
}

void InitLanguageAtStart(int settingsTemplate) {
    std::optional<std::string> missingSettings;
    std::error_code ignored;
    if (!std::filesystem::exists(std::filesystem::symlink_status(SettingFilePath(), ignored)))
        missingSettings = platform::loadResource("OWNER_DATA", settingsTemplate);
    ChooseLanguage("", missingSettings);
}
