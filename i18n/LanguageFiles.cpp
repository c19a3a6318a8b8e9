// SPDX-License-Identifier: GPL-3.0-or-later
#include "i18n/LanguageFiles.h"

#include "i18n/LanguageFileCache.h"
#include "i18n/ProgramTexts.h"
#include "platform/Descriptor.h"
#include "platform/FileCalls.h"
#include "platform/FileSystem.h"
#include "platform/LookedUpStatus.h"
#include "platform/MessageBox.h"
#include "platform/OpenFile.h"
#include "platform/ProfileFile.h"
#include "platform/Resources.h"
#include "platform/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace {

constexpr std::size_t textBufferSize = 1000;

// The files a first start chose and left for WritePendingLanguageFiles.
std::optional<LanguageChoice> pendingStart;
std::string currentLanguage;

// Where the program keeps its own files on one camera.
struct ProgramFiles {
    std::string settingFile; // "setting.ini"
    std::string languageFolder;
    std::filesystem::path cameraFolder;
};

ProgramFiles FilesOn(const std::filesystem::path& cameraFolder) {
    return {(cameraFolder / "setting.ini").string(), (cameraFolder / "Language").string(),
            cameraFolder};
}

std::string LanguageFileIn(const std::string& folder, std::string_view fileName) {
    return folder + "/" + std::string(fileName);
}

// The camera's own file in `cameraFolder`, which the program's files must land beside: a card
// unmounted under its folder then gets nothing written into the PC's folder. Empty for a folder
// that holds no camera (nothing to tell it from then).
std::filesystem::path CardAnchor(const std::filesystem::path& cameraFolder) {
    const std::filesystem::path anchor = cameraFolder / "ActionConfig";
    struct stat status {};
    return platform::StatPath(anchor, status) == 0 ? anchor : std::filesystem::path();
}

// `path` as the card's own folder sees it ("Language/Multi_German.ini").
std::string OnCardName(const std::filesystem::path& path, const std::filesystem::path& card) {
    const std::filesystem::path inside = path.lexically_relative(card);
    return card.empty() || inside.empty() || *inside.begin() == ".." ? path.string()
                                                                     : inside.string();
}

// The bytes of resource `number` to write at `path`; nothing for a file too big to be read,
// which is not ours to judge and so is not replaced either.
std::optional<std::string> ResourceBytesFor(int number, const std::string& path,
                                            bool folderMadeNow) {
    if (folderMadeNow)
        return platform::LoadResource("OWNER_DATA", number);
    // A missing or plain file is told by its name's one look-up; only a link is read through.
    const auto status = platform::StatusOfName(path);
    if (status && S_ISREG(status->mode)) {
        if (static_cast<std::uintmax_t>(status->size) > platform::maxCardFileBytes)
            return std::nullopt;
    } else if (std::string present; status && platform::ReadWholeFile(path, present).failure ==
                                                  platform::FileFailure::TooLarge) {
        return std::nullopt;
    }
    return platform::LoadResource("OWNER_DATA", number);
}

// The file in `folder` whose language is `wanted`, or empty when none names it. The file of the
// usual name ("Multi_Simplified_Chinese.ini" for "Simplified Chinese") and the current language
// file are asked first, so that a choice reads one file rather than the whole folder; then the
// folder's files in turn.
std::string FileOfLanguage(const std::string& folder, const std::string& wanted) {
    const auto names = [&wanted](const std::string& path) {
        return !wanted.empty() && CachedLanguageName(path) == wanted;
    };
    std::string usualName = "Multi_" + wanted + ".ini";
    std::replace(usualName.begin(), usualName.end(), ' ', '_');
    if (const std::string usual = LanguageFileIn(folder, usualName);
        usualName.find('/') == std::string::npos && names(usual))
        return usual;
    const std::string current = LanguageFilePath();
    if (!current.empty() && std::filesystem::path(current).parent_path() == folder &&
        current.ends_with(".ini") && names(current))
        return current;
    for (const std::string& fileName : platform::FindFiles(folder, "*.ini"))
        if (const std::string path = LanguageFileIn(folder, fileName); names(path))
            return path;
    return {};
}

// The settings file as a choice of language starts from.
struct SettingsText {
    // Its Bytes (a missing file's template, or nothing for one without a template); nothing
    // when it can't be read.
    std::optional<std::string> bytes;
    // The file is missing and `bytes` is its template: written with the language in it.
    bool missing = false;
    // What the read found of the file, for the write of the choice.
    std::optional<platform::SeenFile> seen = {};
};

// Reads the settings file once: for the language it names and as the base of its change. With
// `settingsTemplate` a missing file starts from that resource; `makeHidden` gives the file the
// FAT hidden attribute through the same open.
SettingsText ReadSettings(const std::string& settingFile, std::optional<int> settingsTemplate,
                          bool makeHidden) {
    std::string bytes;
    std::optional<platform::SeenFile> seen;
    const platform::FileResult read = platform::ReadWholeFile(
        settingFile, bytes, platform::ReadOptions{.makeHidden = makeHidden, .seen = &seen});
    if (read)
        return {std::move(bytes), false, seen};
    if (read.error != ENOENT)
        return {};
    if (!settingsTemplate)
        return {std::string(), false};
    return {platform::LoadResource("OWNER_DATA", *settingsTemplate), true};
}

// Chooses `name` (see ChooseLanguage) among the files `where`, from the settings file's text
// `settingsNow`. Reads no state of the program's own language.
LanguageChoice Choose(const ProgramFiles& where, const std::string& name,
                      const SettingsText& settings) {
    const std::string& settingFile = where.settingFile;
    const std::optional<std::string>& settingsNow = settings.bytes;
    std::string wanted = name;
    if (wanted.empty())
        wanted = settingsNow ? platform::ProfileStringIn(*settingsNow, "Setting", "Language",
                                                         "English", textBufferSize)
                             : std::string("English");

    const std::string& folder = where.languageFolder;
    LanguageChoice choice;
    {
        // One open of the folder serves its attribute and the reads of its files. A link there
        // is not followed: it may lead off the card.
        const platform::Descriptor languageFolder(platform::OpenWithoutWaiting(
            folder, O_RDONLY | O_NOFOLLOW, 0, platform::OpenKind::RegularFileOrFolder));
        // A folder that is not there has no file to look for.
        const bool missing = languageFolder.Get() < 0 && errno == ENOENT;
        if (languageFolder.Get() >= 0)
            platform::SetHiddenAttributeOf(languageFolder.Get());
        const LanguageFolderReads reads(folder, languageFolder.Get());
        if (!missing)
            choice.languageFile = FileOfLanguage(folder, wanted);
    }
    if (choice.languageFile.empty()) {
        // A folder made here holds nothing: its files are not looked for before they are written.
        const bool madeNow = platform::CurrentFileCalls().mkdir(folder.c_str(), 0755) == 0;
        // A "Language" that is a link may lead off the card: nothing is written through it.
        struct stat status {};
        if (madeNow || (platform::StatPath(folder, status, AT_SYMLINK_NOFOLLOW) == 0 &&
                        !S_ISLNK(status.st_mode)))
            for (const auto& file : BuiltInLanguageFiles) {
                const std::string path = LanguageFileIn(folder, file.fileName);
                if (auto bytes = ResourceBytesFor(file.resourceNumber, path, madeNow))
                    choice.writes.push_back({path, std::move(*bytes), false, {}, madeNow, madeNow});
            }
        choice.languageFile = LanguageFileIn(folder, BuiltInLanguageFiles.front().fileName);
        wanted = "English";
    }

    choice.language = wanted;
    if (settingsNow) {
        std::string text =
            platform::ProfileBytesWithString(*settingsNow, "Setting", "Language", wanted);
        if (settings.missing || text != *settingsNow)
            choice.writes.push_back(
                {settingFile, std::move(text), !settings.missing, settings.seen, settings.missing});
    }
    // Only what is written needs the card's own file to land beside.
    if (!choice.writes.empty())
        choice.cameraFile = CardAnchor(where.cameraFolder);
    return choice;
}

void WriteAndUse(const LanguageChoice& choice) {
    platform::ReplaceFiles(choice.Files());
    UseLanguage(choice);
}

} // namespace

std::vector<platform::FileToWrite> LanguageChoice::Files() const {
    std::vector<platform::FileToWrite> files;
    files.reserve(writes.size());
    for (const PendingFile& file : writes)
        files.push_back({file.path, file.bytes, platform::IfMissing::Create, cameraFile,
                         file.knownToDiffer, file.seen, file.knownMissing, file.folderMadeNow});
    return files;
}

LanguageChoice ChooseLanguage(const std::filesystem::path& cameraFolder, const std::string& name) {
    WritePendingLanguageFiles();
    const ProgramFiles where = FilesOn(cameraFolder);
    return Choose(where, name, ReadSettings(where.settingFile, std::nullopt, false));
}

std::optional<std::string> MissingSettingsTemplate(const std::string& settingFile,
                                                   int settingsTemplate) {
    std::error_code ignored;
    if (std::filesystem::exists(std::filesystem::symlink_status(settingFile, ignored)))
        return std::nullopt;
    return platform::LoadResource("OWNER_DATA", settingsTemplate);
}

void WriteLanguageChoiceOn(const std::filesystem::path& cameraFolder, const std::string& name) {
    const ProgramFiles where = FilesOn(cameraFolder);
    // As a start of the window there would: the settings file and the language files it lacks.
    platform::ReplaceFiles(
        Choose(where, "", ReadSettings(where.settingFile, settingsTemplateResource, false))
            .Files());
    platform::ReplaceFiles(
        Choose(where, name, ReadSettings(where.settingFile, std::nullopt, true)).Files());
}

void UseLanguage(const LanguageChoice& choice) {
    SetLanguageFilePath(choice.languageFile);
    currentLanguage = choice.language;
}

const std::string& CurrentLanguageName() {
    return currentLanguage;
}

void InitLanguage(const std::filesystem::path& cameraFolder, const std::string& name) {
    WriteAndUse(ChooseLanguage(cameraFolder, name));
}

void ChooseLanguageAtStart(const std::filesystem::path& cameraFolder, int settingsTemplate) {
    WritePendingLanguageFiles();
    const ProgramFiles where = FilesOn(cameraFolder);
    // Hiding it first means a settings file written below stays visible until the next start.
    LanguageChoice choice =
        Choose(where, "", ReadSettings(where.settingFile, settingsTemplate, true));
    const auto languageFile =
        std::find_if(choice.writes.begin(), choice.writes.end(),
                     [&choice](const auto& file) { return file.path == choice.languageFile; });
    // Only a first start writes the language files; anything else is written now.
    if (languageFile == choice.writes.end()) {
        WriteAndUse(choice);
        return;
    }
    HoldLanguageTexts(choice.languageFile, languageFile->bytes);
    UseLanguage(choice);
    pendingStart = std::move(choice);
}

void WritePendingLanguageFiles() {
    if (!pendingStart)
        return;
    const LanguageChoice choice = std::move(*pendingStart);
    pendingStart.reset();
    const std::vector<platform::FileToWrite> files = choice.Files();
    const std::vector<platform::FileResult> results = platform::ReplaceFiles(files);
    // A card that refused the language file keeps showing the texts it would have held.
    for (std::size_t i = 0; i < files.size(); ++i)
        if (files[i].path == choice.languageFile && results[i])
            KeepHeldLanguageTextsUntilSettled();
    // A full card takes some files and not others; the user learns which are missing. (A
    // write-protected card is only read, and says so when a change is refused.)
    std::string refused;
    for (std::size_t i = 0; i < files.size(); ++i)
        if (results[i].failure == platform::FileFailure::NoSpace)
            refused += (refused.empty() ? "" : ", ") +
                       OnCardName(files[i].path, choice.cameraFile.parent_path());
    if (!refused.empty())
        platform::ShowMessageBox("The camera's card is full: " + refused +
                                     " could not be written on it.",
                                 platform::applicationName);
}
