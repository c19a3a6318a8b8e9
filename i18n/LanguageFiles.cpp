// SPDX-License-Identifier: GPL-3.0-or-later
#include "i18n/LanguageFiles.h"

#include "i18n/LanguageFileCache.h"
#include "i18n/ProgramTexts.h"
#include "platform/FileSystem.h"
#include "platform/LookedUpStatus.h"
#include "platform/MessageBox.h"
#include "platform/PlainFileRead.h"
#include "platform/ProfileFile.h"
#include "platform/Resources.h"
#include "platform/SafeFile.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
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
// Once found, a folder's anchor is not looked for again: the batch looks at its device before
// every write, and a card gone from under the folder fails there.
std::filesystem::path CardAnchor(const std::filesystem::path& cameraFolder) {
    static std::mutex mutex;
    static std::set<std::filesystem::path> found;
    const std::filesystem::path anchor = cameraFolder / "ActionConfig";
    {
        const std::lock_guard lock(mutex);
        if (found.contains(anchor))
            return anchor;
    }
    std::error_code ignored;
    if (!std::filesystem::exists(anchor, ignored))
        return {};
    const std::lock_guard lock(mutex);
    found.insert(anchor);
    return anchor;
}

enum class FolderLook { Hidden, Missing, Unknown };

// Hides the language folder, once per process: the attribute step opens the folder, which a
// language change has no other need for. The first time also tells whether the folder is there.
FolderLook HideFolderOnce(const std::string& folder) {
    static std::mutex mutex;
    static std::set<std::string> done;
    {
        const std::lock_guard lock(mutex);
        if (done.contains(folder))
            return FolderLook::Unknown;
    }
    if (!platform::SetHiddenAttribute(folder) && errno == ENOENT)
        return FolderLook::Missing;
    const std::lock_guard lock(mutex);
    done.insert(folder);
    return FolderLook::Hidden;
}

// The settings file's bytes (empty when it is missing) and what the read found of it, for the
// write of the choice; nothing when it can't be read.
std::optional<std::string> ReadSettings(const std::string& settingFile,
                                        std::optional<platform::SeenFile>& seen) {
    std::string bytes;
    const platform::FileResult read =
        platform::ReadPlainFile(settingFile, bytes, platform::maxCardFileBytes, &seen);
    if (read)
        return bytes;
    if (read.error == ENOENT || read.error == ENOTDIR)
        return std::string();
    return std::nullopt;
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

// Chooses `name` (see ChooseLanguage) among the files `where`. `missingSettings` is the text the
// settings file starts from when it is missing, written with the language in it; without one
// the settings file on the card is changed. Reads no state of the program's own language.
LanguageChoice Choose(const ProgramFiles& where, const std::string& name,
                      const std::optional<std::string>& missingSettings) {
    const std::string& settingFile = where.settingFile;
    // The settings file is read once: for the language it names and as the base of its change.
    std::optional<platform::SeenFile> seenSettings;
    const std::optional<std::string> settingsNow =
        missingSettings ? missingSettings : ReadSettings(settingFile, seenSettings);
    std::string wanted = name;
    if (wanted.empty())
        wanted = settingsNow ? platform::ProfileStringIn(*settingsNow, "Setting", "Language",
                                                         "English", textBufferSize)
                             : std::string("English");

    const std::string& folder = where.languageFolder;
    const bool folderMissing = HideFolderOnce(folder) == FolderLook::Missing;

    LanguageChoice choice;
    choice.cameraFile = CardAnchor(where.cameraFolder);
    if (!folderMissing)
        choice.languageFile = FileOfLanguage(folder, wanted);
    if (choice.languageFile.empty()) {
        std::error_code ignored;
        const bool madeNow = std::filesystem::create_directory(folder, ignored);
        // A "Language" that is a link may lead off the card: nothing is written through it.
        if (madeNow || !std::filesystem::is_symlink(folder, ignored))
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
        std::string settings =
            platform::ProfileBytesWithString(*settingsNow, "Setting", "Language", wanted);
        if (missingSettings || settings != *settingsNow)
            choice.writes.push_back({settingFile, std::move(settings), !missingSettings,
                                     seenSettings, missingSettings.has_value()});
    }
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
    return Choose(FilesOn(cameraFolder), name, std::nullopt);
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
        Choose(where, "", MissingSettingsTemplate(where.settingFile, settingsTemplateResource))
            .Files());
    platform::SetHiddenAttribute(where.settingFile);
    platform::ReplaceFiles(Choose(where, name, std::nullopt).Files());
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
    LanguageChoice choice =
        Choose(where, "", MissingSettingsTemplate(where.settingFile, settingsTemplate));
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
