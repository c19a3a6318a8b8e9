// SPDX-License-Identifier: GPL-3.0-or-later
#include "footage/Catalogue.h"

#include "footage/SqliteLibrary.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <thread>

namespace footage {
namespace {

// A row whose card is '' was recorded before cards were told apart: it stands for its label.
constexpr const char* schema =
    "CREATE TABLE IF NOT EXISTS imported ("
    " camera TEXT NOT NULL, card_path BLOB NOT NULL, size INTEGER NOT NULL,"
    " modified_ns INTEGER NOT NULL, destination BLOB NOT NULL, hash INTEGER NOT NULL,"
    " stored_as BLOB NOT NULL, imported_at INTEGER NOT NULL, card TEXT NOT NULL DEFAULT '',"
    " PRIMARY KEY (camera, card, card_path, size, modified_ns, destination));";

// The table as it was while a camera was known by its label alone, its rows kept.
constexpr const char* addCardToKey =
    "ALTER TABLE imported RENAME TO imported_by_label;" //
    "%SCHEMA%"
    "INSERT INTO imported (camera, card_path, size, modified_ns, destination, hash, stored_as,"
    " imported_at) SELECT camera, card_path, size, modified_ns, destination, hash, stored_as,"
    " imported_at FROM imported_by_label;"
    "DROP TABLE imported_by_label;";

// Several cards of a rig finish files at once; each waits for the others' short writes.
constexpr int busyWaitMs = 30000;

class Statement {
public:
    Statement(const SqliteLibrary& library, sqlite3* db, const char* text) : sql(library) {
        sql.prepare(db, text, -1, &statement, nullptr);
    }
    ~Statement() { sql.finalize(statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool Valid() const { return statement != nullptr; }
    void Bind(int index, const std::string& bytes) {
        sql.bindBlob(statement, index, bytes.data(), static_cast<int>(bytes.size()),
                     SQLITE_TRANSIENT);
    }
    void BindText(int index, const std::string& text) {
        sql.bindText(statement, index, text.data(), static_cast<int>(text.size()),
                     SQLITE_TRANSIENT);
    }
    void Bind(int index, std::int64_t value) { sql.bindInteger(statement, index, value); }
    void BindKey(const CatalogueKey& key) {
        BindText(1, key.camera);
        Bind(2, key.cardPath);
        Bind(3, static_cast<std::int64_t>(key.size));
        Bind(4, key.modifiedNs);
        Bind(5, key.destination);
        BindText(6, key.card);
    }
    int Step() { return sql.step(statement); }
    std::int64_t Integer(int column) { return sql.columnInteger(statement, column); }
    std::string Bytes(int column) {
        const auto* data = static_cast<const char*>(sql.columnBlob(statement, column));
        return data
                   ? std::string(data, static_cast<std::size_t>(sql.columnBytes(statement, column)))
                   : std::string();
    }

private:
    const SqliteLibrary& sql;
    sqlite3_stmt* statement = nullptr;
};

// A path as an SQLite file name URI: every byte but letters, digits and "/-._~" escaped.
std::string FileUri(const std::filesystem::path& file) {
    std::string uri = "file:";
    for (const char byte : file.string()) {
        const auto code = static_cast<unsigned char>(byte);
        if ((code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z') ||
            (code >= '0' && code <= '9') || std::strchr("/-._~", byte)) {
            uri += byte;
            continue;
        }
        char escaped[4];
        std::snprintf(escaped, sizeof escaped, "%%%02X", code);
        uri += escaped;
    }
    return uri;
}

std::filesystem::path JournalOf(const std::filesystem::path& file) {
    return file.string() + "-wal";
}

// True when a writer's journal holds commits not yet in the file itself.
bool HasJournal(const std::filesystem::path& file) {
    struct stat info {};
    return ::stat(JournalOf(file).c_str(), &info) == 0 && info.st_size > 0;
}

} // namespace

Catalogue::Catalogue(const std::filesystem::path& file, ReadOnly)
    : sql(LoadSqliteLibrary()), readOnly(true) {
    if (!sql) {
        error = "can't open the import catalogue " + file.string() + ": SQLite could not be loaded";
        return;
    }
    std::filesystem::path toOpen = file;
    if (HasJournal(file)) {
        // Reading a journal in place writes its shared index beside it, so a private copy is
        // read. The journal goes first: pages a writer moves into the file meanwhile are then
        // in both copies alike.
        std::error_code failed;
        std::string folder =
            (std::filesystem::temp_directory_path(failed) / "action-companion-catalogue.XXXXXX")
                .string();
        if (failed || !::mkdtemp(folder.data())) {
            Fail("can't make a folder to read the import catalogue " + file.string() + " in");
            return;
        }
        readingCopy = folder;
        toOpen = readingCopy / file.filename();
        if (!std::filesystem::copy_file(JournalOf(file), JournalOf(toOpen), failed) ||
            !std::filesystem::copy_file(file, toOpen, failed)) {
            Fail("can't copy the import catalogue " + file.string() + ": " + failed.message());
            return;
        }
    }
    // Without a journal the file alone holds every row and is opened as unchanging: SQLite
    // then takes no lock and makes no journal or index beside it. A writer that starts
    // meanwhile writes its journal first and moves it into the file only when it ends.
    const std::string name =
        readingCopy.empty() ? FileUri(toOpen) + "?immutable=1" : FileUri(toOpen);
    if (sql->open(name.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_FULLMUTEX,
                  nullptr) != SQLITE_OK) {
        Fail("can't open the import catalogue " + file.string());
        return;
    }
    const Table table = TableKind();
    if (table == Table::Unreadable)
        Fail("can't read the import catalogue " + file.string());
    cardColumn = table != Table::ByLabel;
}

Catalogue::Catalogue(const std::filesystem::path& file) : sql(LoadSqliteLibrary()) {
    if (!sql) {
        error = "can't open the import catalogue " + file.string() + ": SQLite could not be loaded";
        return;
    }
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    if (sql->open(file.c_str(), &db,
                  SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                  nullptr) != SQLITE_OK) {
        Fail("can't open the import catalogue " + file.string());
        return;
    }
    sql->busyTimeout(db, busyWaitMs);
    // In WAL mode a commit of NORMAL synchronicity survives a killed program; only a power cut
    // can lose the last few records, and those files are then simply verified again.
    if (!Prepare("PRAGMA journal_mode=WAL;") || !Prepare("BEGIN IMMEDIATE;") ||
        !MigrateLabelOnlyTable() || !Prepare(schema) || !Prepare("COMMIT;") ||
        !Prepare("PRAGMA synchronous=NORMAL;"))
        Fail("can't read the import catalogue " + file.string());
}

Catalogue::~Catalogue() {
    if (db)
        sql->close(db);
    std::error_code ignored;
    if (!readingCopy.empty())
        std::filesystem::remove_all(readingCopy, ignored);
}

bool Catalogue::Prepare(const char* text) {
    // The cards of a rig open the catalogue at once; the one that finds another making it or
    // switching its journal is not always given the busy wait, so it takes its own.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(busyWaitMs);
    for (;;) {
        const int result = sql->exec(db, text, nullptr, nullptr, nullptr);
        if (result != SQLITE_BUSY && result != SQLITE_LOCKED)
            return result == SQLITE_OK;
        if (std::chrono::steady_clock::now() > giveUp)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

Catalogue::Table Catalogue::TableKind() {
    Statement columns(*sql, db,
                      "SELECT COUNT(*), COALESCE(SUM(name = 'card'), 0)"
                      " FROM pragma_table_info('imported')");
    if (!columns.Valid() || columns.Step() != SQLITE_ROW)
        return Table::Unreadable;
    if (columns.Integer(0) == 0)
        return Table::Missing;
    return columns.Integer(1) == 1 ? Table::ByCard : Table::ByLabel;
}

bool Catalogue::MigrateLabelOnlyTable() {
    const Table table = TableKind();
    if (table != Table::ByLabel)
        return table != Table::Unreadable;
    std::string steps = addCardToKey;
    steps.replace(steps.find("%SCHEMA%"), 8, schema);
    return Prepare(steps.c_str());
}

bool Catalogue::Fail(const std::string& what) {
    error = what + (db ? std::string(": ") + sql->errorMessage(db) : std::string());
    if (db)
        sql->close(db);
    db = nullptr;
    return false;
}

std::optional<CatalogueEntry> Catalogue::Find(const CatalogueKey& key) {
    if (!db)
        return std::nullopt;
    // A table of labels alone, as a read-only look finds one not yet migrated, has no card.
    Statement find(*sql, db,
                   cardColumn ? "SELECT hash, stored_as FROM imported WHERE camera=?1 AND"
                                " card_path=?2 AND size=?3 AND modified_ns=?4 AND"
                                " destination=?5 AND (card=?6 OR card='')"
                                " ORDER BY card DESC LIMIT 1"
                              : "SELECT hash, stored_as FROM imported WHERE camera=?1 AND"
                                " card_path=?2 AND size=?3 AND modified_ns=?4 AND"
                                " destination=?5 LIMIT 1");
    if (!find.Valid())
        return std::nullopt;
    find.BindKey(key);
    if (find.Step() != SQLITE_ROW)
        return std::nullopt;
    return CatalogueEntry{static_cast<std::uint64_t>(find.Integer(0)), find.Bytes(1)};
}

bool Catalogue::Record(const CatalogueKey& key, const CatalogueEntry& entry) {
    if (readOnly)
        error = "the import catalogue is open to read only";
    if (!db || readOnly)
        return false;
    Statement record(*sql, db,
                     "INSERT OR REPLACE INTO imported (camera, card_path, size, modified_ns,"
                     " destination, card, hash, stored_as, imported_at)"
                     " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
    if (!record.Valid())
        return false;
    record.BindKey(key);
    record.Bind(7, static_cast<std::int64_t>(entry.hash));
    record.Bind(8, entry.storedAs);
    record.Bind(9,
                static_cast<std::int64_t>(std::chrono::duration_cast<std::chrono::seconds>(
                                              std::chrono::system_clock::now().time_since_epoch())
                                              .count()));
    if (record.Step() != SQLITE_DONE) {
        error = std::string("can't write the import catalogue: ") + sql->errorMessage(db);
        return false;
    }
    return true;
}

} // namespace footage
