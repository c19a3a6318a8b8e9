// SPDX-License-Identifier: GPL-3.0-or-later
#include "i18n/LanguageFileCache.h"

#include "platform/FileCalls.h"
#include "platform/ProfileFile.h"
#include "platform/SafeFile.h"

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

constexpr std::size_t textBufferSize = 1000;

// FAT, the camera drive's file system, keeps modification times in steps of two seconds: a file
// changed that recently may change again without its time moving, so it is not trusted yet.
constexpr long long unsettledNs = 2'000'000'000LL;

using platform::FileStamp;

std::optional<FileStamp> StampOf(const std::string& file) {
    struct stat info {};
    if (platform::StatPath(file, info) != 0)
        return std::nullopt;
    return platform::StampOf(info);
}

long long WallClockNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string LowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

struct CachedFile {
    std::string path;
    FileStamp stamp;
    bool hasSection = false;
    std::unordered_map<std::string, std::string> texts; // by lower-case key
    // What [Setting] Language says: the language a folder's file is chosen by.
    std::string languageName;
    // Held texts answer until then (wall clock, ns); 0: for as long as they are held.
    long long heldUntilNs = 0;
};

std::mutex cacheMutex;
// By path: a language change looks at the new file and the one in use, and a folder holds nine.
std::unordered_map<std::string, std::shared_ptr<const CachedFile>> cached;
constexpr std::size_t mostFilesKept = 16;
// Texts given from memory, not yet on the card, and the absolute path of their file: a file
// named relative to the working folder is another file once that folder changes.
std::shared_ptr<const CachedFile> held;
std::string heldWhere;

std::string AbsolutePath(const std::string& path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}

// The file this thread's open batches trust, once a lookup in them has looked at it.
thread_local int batchDepth = 0;
thread_local std::shared_ptr<const CachedFile> batchFile;

// The folder whose descriptor this thread reads its files through; -1 for none.
thread_local std::string openFolder;
thread_local int openFolderFd = -1;

std::shared_ptr<const CachedFile> FileOf(const std::string& path, const FileStamp& stamp,
                                         std::string_view bytes) {
    auto file = std::make_shared<CachedFile>(CachedFile{path, stamp, false, {}, {}, 0});
    if (const auto entries = platform::ProfileSectionIn(bytes, "String", textBufferSize)) {
        file->hasSection = true;
        for (const auto& [key, value] : *entries)
            file->texts.try_emplace(LowerAscii(key), value);
    }
    file->languageName =
        platform::ProfileStringIn(bytes, "Setting", "Language", "", textBufferSize);
    return file;
}

// One read serves both the choice of the file and its texts; its stamp comes from the same open.
// Null when the file can't be read.
std::shared_ptr<const CachedFile> ReadFile(const std::string& path) {
    std::string bytes;
    FileStamp stamp;
    platform::ReadOptions options{.stamp = &stamp};
    if (openFolderFd >= 0 && std::filesystem::path(path).parent_path() == openFolder)
        options.folderFd = openFolderFd;
    if (!platform::ReadWholeFile(path, bytes, options))
        return nullptr;
    return FileOf(path, stamp, bytes);
}

std::optional<std::string> Find(const CachedFile& file, std::string_view key) {
    const auto found = file.texts.find(LowerAscii(key));
    if (found == file.texts.end())
        return std::nullopt;
    return found->second;
}

// The file's texts as they are now: the kept ones while its stamp is unchanged, else read
// again; null when the file can't be looked at.
std::shared_ptr<const CachedFile> CurrentFile(const std::string& path) {
    {
        std::lock_guard lock(cacheMutex);
        if (held && held->heldUntilNs != 0 && WallClockNs() >= held->heldUntilNs)
            held.reset();
        if (held && held->path == path && heldWhere == AbsolutePath(path))
            return held;
    }
    std::lock_guard lock(cacheMutex);
    // A file kept is looked at (one stat) before it is trusted; one not kept is only read.
    if (const auto kept = cached.find(path); kept != cached.end()) {
        const auto stamp = StampOf(path);
        if (!stamp)
            return nullptr;
        if (kept->second->stamp == *stamp)
            return kept->second;
    }
    const long long readStart = WallClockNs();
    auto file = ReadFile(path);
    // Kept only when it has been left alone long enough: a later change shows in its stamp.
    if (file && file->stamp.modifiedNs < readStart - unsettledNs) {
        if (cached.size() >= mostFilesKept)
            cached.clear();
        cached[path] = file;
    } else {
        cached.erase(path);
    }
    return file;
}

// The file as this thread's open batch saw it, else as it is now.
std::shared_ptr<const CachedFile> LookAt(const std::string& path) {
    if (batchDepth > 0 && batchFile && batchFile->path == path)
        return batchFile;
    auto file = CurrentFile(path);
    if (file && batchDepth > 0)
        batchFile = file;
    return file;
}

} // namespace

std::optional<std::string> CachedLanguageText(const std::string& path, std::string_view key) {
    const auto file = LookAt(path);
    if (!file)
        return std::nullopt;
    return Find(*file, key);
}

std::string CachedLanguageName(const std::string& path) {
    const auto file = LookAt(path);
    return file ? file->languageName : std::string();
}

void HoldLanguageTexts(const std::string& file, std::string_view bytes) {
    auto texts = FileOf(file, {}, bytes);
    std::string where = AbsolutePath(file);
    std::lock_guard lock(cacheMutex);
    held = std::move(texts);
    heldWhere = std::move(where);
}

void KeepHeldLanguageTextsUntilSettled() {
    std::lock_guard lock(cacheMutex);
    if (!held)
        return;
    auto settling = std::make_shared<CachedFile>(*held);
    settling->heldUntilNs = WallClockNs() + unsettledNs;
    held = std::move(settling);
}

void ForgetHeldLanguageTexts() {
    std::lock_guard lock(cacheMutex);
    held.reset();
}

LanguageTextBatch::LanguageTextBatch() {
    ++batchDepth;
}

LanguageTextBatch::~LanguageTextBatch() {
    if (--batchDepth == 0)
        batchFile.reset();
}

LanguageFolderReads::LanguageFolderReads(std::string folder, int folderFd) {
    openFolder = std::move(folder);
    openFolderFd = folderFd;
}

LanguageFolderReads::~LanguageFolderReads() {
    openFolder.clear();
    openFolderFd = -1;
}
