// SPDX-License-Identifier: GPL-3.0-or-later
#include "footage/SqliteLibrary.h"

#include "platform/RuntimeLibrary.h"

#include <optional>

namespace footage {

// Opens SQLite at run time and fills a table of its calls, once for the whole program. The
// static's initialiser runs on the first call, and other threads calling meanwhile wait for it. A
// failure is kept as well: later calls return nullptr without another try.
const SqliteLibrary* LoadSqliteLibrary() {
    static const std::optional<SqliteLibrary> loaded = []() -> std::optional<SqliteLibrary> {
        constexpr const char* purpose = "the import catalogue";
        void* library = platform::OpenRuntimeLibrary("libsqlite3.so.0", purpose);
        if (!library)
            return std::nullopt;
        SqliteLibrary calls;
        // The generic parameter lets one lambda fill pointers of differing function types.
        const auto resolve = [library](const char* symbol, auto& function) {
            return platform::ResolveSymbol(library, symbol, function, purpose);
        };
        // All or nothing: the first missing symbol gives up the whole table, so callers need no
        // null check for single calls.
        if (!resolve("sqlite3_open_v2", calls.open) || !resolve("sqlite3_close", calls.close) ||
            !resolve("sqlite3_busy_timeout", calls.busyTimeout) ||
            !resolve("sqlite3_exec", calls.exec) ||
            !resolve("sqlite3_errmsg", calls.errorMessage) ||
            !resolve("sqlite3_prepare_v2", calls.prepare) ||
            !resolve("sqlite3_finalize", calls.finalize) ||
            !resolve("sqlite3_bind_blob", calls.bindBlob) ||
            !resolve("sqlite3_bind_text", calls.bindText) ||
            !resolve("sqlite3_bind_int64", calls.bindInteger) ||
            !resolve("sqlite3_step", calls.step) ||
            !resolve("sqlite3_column_int64", calls.columnInteger) ||
            !resolve("sqlite3_column_blob", calls.columnBlob) ||
            !resolve("sqlite3_column_bytes", calls.columnBytes))
            return std::nullopt;
        return calls;
    }();
    // Points into the static, so the table is shared and callers must not free it.
    return loaded ? &*loaded : nullptr;
}

} // namespace footage
