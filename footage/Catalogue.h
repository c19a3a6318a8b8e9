// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

struct sqlite3;

namespace footage {

struct SqliteLibrary;

// One card file as the catalogue knows it: which camera, where on its card, how big and when.
struct CatalogueKey {
    std::string camera;   // the camera's label
    std::string card;     // what tells its card from another of the label; empty when unknown
    std::string cardPath; // "DCIM/100MEDIA/FILE0001.MP4", as bytes
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0;
    std::string destination; // the destination folder's absolute path, as bytes
};

struct CatalogueEntry {
    std::uint64_t hash = 0;
    std::string storedAs; // below the destination, as bytes
};

// The import catalogue: each card file whose copy was verified at a destination, by camera, path,
// size, time, hash and where it went. An SQLite file that several imports (one per card, each
// on a thread or process of its own) share; a writer that finds it busy waits its turn.
class Catalogue {
public:
    // Opens or makes the catalogue file (and its folder); Error() says why it could not.
    explicit Catalogue(const std::filesystem::path& file);
    // Opens an existing catalogue to look only: nothing in its folder is written, made or
    // touched, whatever state a killed import left it in. Record() then always fails.
    struct ReadOnly {};
    Catalogue(const std::filesystem::path& file, ReadOnly);
    ~Catalogue();
    Catalogue(const Catalogue&) = delete;
    Catalogue& operator=(const Catalogue&) = delete;

    bool IsOpen() const { return db != nullptr; }
    const std::string& Error() const { return error; }

    std::optional<CatalogueEntry> Find(const CatalogueKey& key);
    // Records a verified copy; false (with Error()) when the catalogue could not be written.
    bool Record(const CatalogueKey& key, const CatalogueEntry& entry);

private:
    bool Prepare(const char* text);
    bool MigrateLabelOnlyTable();
    // What the file's table is: none yet, one of cards told apart, or one of labels alone.
    enum class Table { Missing, ByCard, ByLabel, Unreadable };
    Table TableKind();
    bool Fail(const std::string& what);

    const SqliteLibrary* sql; // nullptr when the library could not be loaded
    sqlite3* db = nullptr;
    std::string error;
    bool readOnly = false;
    bool cardColumn = true;
    // Where a read-only open keeps its copy of a catalogue with a journal; removed when done.
    std::filesystem::path readingCopy;
};

} // namespace footage
