// SPDX-License-Identifier: GPL-3.0-or-later
#include "footage/Catalogue.h"

#include <sqlite3.h>

#include <chrono>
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
    Statement(sqlite3* db, const char* sql) {
        sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    }
    ~Statement() { sqlite3_finalize(statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool Valid() const { return statement != nullptr; }
    void Bind(int index, const std::string& bytes) {
        sqlite3_bind_blob(statement, index, bytes.data(), static_cast<int>(bytes.size()),
                          SQLITE_TRANSIENT);
    }
    void BindText(int index, const std::string& text) {
        sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
    }
    void Bind(int index, std::int64_t value) { sqlite3_bind_int64(statement, index, value); }
    void BindKey(const CatalogueKey& key) {
        BindText(1, key.camera);
        Bind(2, key.cardPath);
        Bind(3, static_cast<std::int64_t>(key.size));
        Bind(4, key.modifiedNs);
        Bind(5, key.destination);
        BindText(6, key.card);
    }
    int Step() { return sqlite3_step(statement); }
    std::int64_t Integer(int column) { return sqlite3_column_int64(statement, column); }
    std::string Bytes(int column) {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(statement, column));
        return data ? std::string(data,
                                  static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                    : std::string();
    }

private:
    sqlite3_stmt* statement = nullptr;
};

} // namespace

Catalogue::Catalogue(const std::filesystem::path& file) {
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    if (sqlite3_open_v2(file.c_str(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        Fail("can't open the import catalogue " + file.string());
        return;
    }
    sqlite3_busy_timeout(db, busyWaitMs);
    // In WAL mode a commit of NORMAL synchronicity survives a killed program; only a power cut
    // can lose the last few records, and those files are then simply verified again.
    if (!Prepare("PRAGMA journal_mode=WAL;") || !Prepare("BEGIN IMMEDIATE;") ||
        !MigrateLabelOnlyTable() || !Prepare(schema) || !Prepare("COMMIT;") ||
        !Prepare("PRAGMA synchronous=NORMAL;"))
        Fail("can't read the import catalogue " + file.string());
}

Catalogue::~Catalogue() {
    sqlite3_close(db);
}

bool Catalogue::Prepare(const char* sql) {
    // The cards of a rig open the catalogue at once; the one that finds another making it or
    // switching its journal is not always given the busy wait, so it takes its own.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(busyWaitMs);
    for (;;) {
        const int result = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        if (result != SQLITE_BUSY && result != SQLITE_LOCKED)
            return result == SQLITE_OK;
        if (std::chrono::steady_clock::now() > giveUp)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

bool Catalogue::MigrateLabelOnlyTable() {
    {
        Statement columns(db, "SELECT COUNT(*), COALESCE(SUM(name = 'card'), 0)"
                              " FROM pragma_table_info('imported')");
        if (!columns.Valid() || columns.Step() != SQLITE_ROW)
            return false;
        if (columns.Integer(0) == 0 || columns.Integer(1) == 1)
            return true;
    }
    std::string steps = addCardToKey;
    steps.replace(steps.find("%SCHEMA%"), 8, schema);
    return Prepare(steps.c_str());
}

bool Catalogue::Fail(const std::string& what) {
    error = what + (db ? std::string(": ") + sqlite3_errmsg(db) : std::string());
    sqlite3_close(db);
    db = nullptr;
    return false;
}

std::optional<CatalogueEntry> Catalogue::Find(const CatalogueKey& key) {
    if (!db)
        return std::nullopt;
    Statement find(db, "SELECT hash, stored_as FROM imported WHERE camera=?1 AND card_path=?2"
                       " AND size=?3 AND modified_ns=?4 AND destination=?5"
                       " AND (card=?6 OR card='') ORDER BY card DESC LIMIT 1");
    if (!find.Valid())
        return std::nullopt;
    find.BindKey(key);
    if (find.Step() != SQLITE_ROW)
        return std::nullopt;
    return CatalogueEntry{static_cast<std::uint64_t>(find.Integer(0)), find.Bytes(1)};
}

bool Catalogue::Record(const CatalogueKey& key, const CatalogueEntry& entry) {
    if (!db)
        return false;
    Statement record(db, "INSERT OR REPLACE INTO imported (camera, card_path, size, modified_ns,"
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
        error = std::string("can't write the import catalogue: ") + sqlite3_errmsg(db);
        return false;
    }
    return true;
}

} // namespace footage
