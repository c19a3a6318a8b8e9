// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The texts of section [String] of one language file, read once and reused for as long as the
// file keeps its size, modification time and identity; any change reads it again. Safe to call
// from any thread.
//
// The stored text of `key` (ASCII case ignored, the first of equal keys wins, cut to 999 UTF-16
// units), or nothing when the file, the section or the key is missing.
std::optional<std::string> CachedLanguageText(const std::string& file, std::string_view key);

// What the file's [Setting] Language names (empty when nothing), from the same read as its texts.
std::string CachedLanguageName(const std::string& file);

// Gives the texts of `bytes` for `file` until ForgetHeldLanguageTexts, whatever the card holds:
// a first start shows its window from the language file it is about to write.
void HoldLanguageTexts(const std::string& file, std::string_view bytes);
void ForgetHeldLanguageTexts();
// The held texts were just written to their file: they still answer while the file is too new
// to be trusted by its stamp (FAT's two-second time steps), so a first start does not read back
// the file it wrote at every text; after that the file answers.
void KeepHeldLanguageTextsUntilSettled();

// While one is alive on a thread, that thread's lookups look at each language file once and
// trust what they found until the last one ends: a window's texts, refreshed together, cost one
// look at the card rather than one per text, and a file written moments ago (which the cache
// does not keep) is read once rather than once per text. Open one around a refresh of texts,
// never around a write of the language files.
class LanguageTextBatch {
public:
    LanguageTextBatch();
    ~LanguageTextBatch();
    LanguageTextBatch(const LanguageTextBatch&) = delete;
    LanguageTextBatch& operator=(const LanguageTextBatch&) = delete;
};

// While one is alive on a thread, that thread reads the files of `folder` through `folderFd`,
// the folder's descriptor its owner holds open: a file is then opened by its name there, and
// the card is not asked for the folder again. The descriptor stays the owner's to close.
class LanguageFolderReads {
public:
    LanguageFolderReads(std::string folder, int folderFd);
    ~LanguageFolderReads();
    LanguageFolderReads(const LanguageFolderReads&) = delete;
    LanguageFolderReads& operator=(const LanguageFolderReads&) = delete;
};
