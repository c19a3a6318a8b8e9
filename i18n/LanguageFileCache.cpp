// SPDX-License-Identifier: GPL-3.0-or-later
#include "i18n/LanguageFileCache.h"

#include "platform/PlainFileRead.h"
#include "platform/ProfileFile.h"
#include "platform/SafeFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <chrono>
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

struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    long long modifiedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

std::optional<FileStamp> StampOf(const std::string& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0)
        return std::nullopt;
    return FileStamp{info.st_dev, info.st_ino, info.st_size,
                     info.st_mtim.tv_sec * 1'000'000'000LL + info.st_mtim.tv_nsec};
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
// Texts given from memory, not yet on the card.
std::shared_ptr<const CachedFile> held;

// The file this thread's open batches trust, once a lookup in them has looked at it.
thread_local int batchDepth = 0;
thread_local std::shared_ptr<const CachedFile> batchFile;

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

// One read serves both the choice of the file and its texts.
std::shared_ptr<const CachedFile> ReadFile(const std::string& path, const FileStamp& stamp) {
    return FileOf(path, stamp, platform::ReadProfileBytes(path).value_or(std::string()));
}

std::optional<std::string> Find(const CachedFile& file, std::string_view key) {
    const auto found = file.texts.find(LowerAscii(key));
    if (found == file.texts.end())
        return std::nullopt;
    return found->second;
}

// A file nothing is kept of is read at once, with no look at its stamp before: one changed
// during the read has too new a time to be kept, and one replaced meanwhile has another
// identity than the file the read opened. Called with cacheMutex held.
std::shared_ptr<const CachedFile> FirstRead(const std::string& path, long long readStart) {
    std::string bytes;
    std::optional<platform::SeenFile> seen;
    const platform::FileResult read =
        platform::ReadPlainFile(path, bytes, platform::maxCardFileBytes, &seen);
    if (!read && (read.error == ENOENT || read.error == ENOTDIR))
        return nullptr;
    const auto stamp = StampOf(path);
    if (!read && !stamp)
        return nullptr;
    auto file = FileOf(path, stamp.value_or(FileStamp{}), bytes);
    const bool sameFile = seen && stamp && seen->status.device == stamp->device &&
                          seen->status.inode == stamp->inode && seen->status.size == stamp->size;
    if (sameFile && stamp->modifiedNs < readStart - unsettledNs) {
        if (cached.size() >= mostFilesKept)
            cached.clear();
        cached[path] = file;
    }
    return file;
}

// The file's texts as they are now: the kept ones while its stamp is unchanged, else read
// again; null when the file can't be looked at.
std::shared_ptr<const CachedFile> CurrentFile(const std::string& path) {
    {
        std::lock_guard lock(cacheMutex);
        if (held && held->heldUntilNs != 0 && WallClockNs() >= held->heldUntilNs)
            held.reset();
        if (held && held->path == path)
            return held;
    }
    const long long readStart = WallClockNs();
    std::lock_guard lock(cacheMutex);
    if (!cached.contains(path))
        return FirstRead(path, readStart);
    const auto stamp = StampOf(path);
    if (!stamp)
        return nullptr;
    if (const auto kept = cached.find(path); kept != cached.end() && kept->second->stamp == *stamp)
        return kept->second;

    auto file = ReadFile(path, *stamp);
    // Kept only when the file was read as it is now and has been left alone long enough.
    const bool settled = stamp->modifiedNs < readStart - unsettledNs;
    if (settled && StampOf(path) == stamp) {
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
    std::lock_guard lock(cacheMutex);
    held = std::move(texts);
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
