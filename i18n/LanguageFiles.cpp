// SPDX-License-Identifier: GPL-3.0-or-later
#include "i18n/LanguageFiles.h"

#include "i18n/ProgramTexts.h"
#include "platform/FileSystem.h"
#include "platform/ProfileFile.h"
#include "platform/Resources.h"
#include "platform/SafeFile.h"

#include <filesystem>

namespace {

constexpr std::size_t textBufferSize = 1000;

std::string languageFolder() {
    return WorkFolder() + "Language";
}

std::string languageFileIn(const std::string& folder, std::string_view fileName) {
    return folder + "/" + std::string(fileName);
}

} // namespace

void WriteResourceFile(int number, const std::string& path) {
    // A file too big to be read is not ours to judge, so it is not replaced either.
    std::string present;
    if (platform::readWholeFile(path, present).failure == platform::FileFailure::TooLarge)
        return;
    const auto bytes = platform::loadResource("OWNER_DATA", number);
    if (bytes)
        platform::replaceFile(path, *bytes);
}

void InitLanguage(const std::string& name) {
    std::string wanted = name;
    if (wanted.empty())
        wanted = platform::readProfileString(SettingFilePath(), "Setting", "Language", "English",
                                             textBufferSize);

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

    if (!found) {
        std::error_code ignored;
        std::filesystem::create_directory(folder, ignored);
        // A "Language" that is a link may lead off the card: nothing is written through it.
        if (!std::filesystem::is_symlink(folder, ignored))
            for (const auto& file : BuiltInLanguageFiles)
                WriteResourceFile(file.resourceNumber, languageFileIn(folder, file.fileName));
        SetLanguageFilePath(languageFileIn(folder, BuiltInLanguageFiles.front().fileName));
        wanted = "English";
    }

    platform::writeProfileString(SettingFilePath(), "Setting", "Language", wanted);
}
