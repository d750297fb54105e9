#include "engine/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <system_error>

namespace engine {

namespace {

struct CloseConnection {
    void operator()(sqlite3* connection) const { sqlite3_close(connection); }
};
struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Connection = std::unique_ptr<sqlite3, CloseConnection>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// How long a write waits for another process holding the file before it gives up.
constexpr int BUSY_TIMEOUT_MS = 2000;

// The value column has no declared type, so SQLite keeps each value's own
// kind: an integer stays an integer, a text stays a text.
constexpr const char* CREATE_TABLE_SQL =
    "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)";
constexpr const char* SELECT_ALL_SQL = "SELECT key, value FROM preferences";
constexpr const char* UPSERT_SQL =
    "INSERT INTO preferences (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr const char* DELETE_SQL = "DELETE FROM preferences WHERE key = ?1";

Statement Prepare(sqlite3* connection, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(connection, sql, -1, &statement, nullptr);
    return Statement(statement);
}

void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))) : std::string();
}

// Runs a prepared write and readies the statement for its next use; on
// failure `error` says why.
bool RunWrite(sqlite3_stmt* statement, std::string& error) {
    const bool done = sqlite3_step(statement) == SQLITE_DONE;
    if (!done) error = sqlite3_errmsg(sqlite3_db_handle(statement));
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return done;
}

}  // namespace

// The open file and the statements every write goes through.
struct SqlitePreferenceStore::Database {
    Connection connection;
    Statement upsert;
    Statement remove;

    std::string LastError() const { return sqlite3_errmsg(connection.get()); }
};

SqlitePreferenceStore::SqlitePreferenceStore(const std::filesystem::path& path, Log& log)
    : path_(path), log_(log), database_(std::make_unique<Database>()) {
    std::string error;
    if (!OpenAndLoad(error)) {
        database_.reset();
        log_.Error(FileLabel() + " cannot be used (" + error +
                   "); preferences are kept in memory for this run and will not be saved");
    }
}

SqlitePreferenceStore::~SqlitePreferenceStore() = default;

bool SqlitePreferenceStore::OpenAndLoad(std::string& error) {
    std::error_code folderError;
    if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), folderError);
    if (folderError) {
        error = "cannot create its folder: " + folderError.message();
        return false;
    }

    sqlite3* opened = nullptr;
    const int openResult =
        sqlite3_open_v2(path_.c_str(), &opened, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    database_->connection.reset(opened);
    if (openResult != SQLITE_OK) {
        error = opened ? database_->LastError() : "out of memory";
        return false;
    }
    sqlite3* connection = database_->connection.get();
    sqlite3_busy_timeout(connection, BUSY_TIMEOUT_MS);

    if (sqlite3_exec(connection, CREATE_TABLE_SQL, nullptr, nullptr, nullptr) != SQLITE_OK) {
        error = database_->LastError();
        return false;
    }

    Statement select = Prepare(connection, SELECT_ALL_SQL);
    if (!select) {
        error = database_->LastError();
        return false;
    }
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(select.get())) == SQLITE_ROW) {
        const std::string key = ColumnText(select.get(), 0);
        switch (sqlite3_column_type(select.get(), 1)) {
            case SQLITE_INTEGER: {
                // Integers are written as 32-bit values; a larger one can only come from outside the game.
                const sqlite3_int64 stored = sqlite3_column_int64(select.get(), 1);
                const auto clamped = std::clamp<sqlite3_int64>(stored, std::numeric_limits<int>::min(),
                                                               std::numeric_limits<int>::max());
                if (clamped != stored) {
                    log_.Warning(FileLabel() + ": \"" + key + "\" holds " + std::to_string(stored) + ", read as " +
                                 std::to_string(clamped));
                }
                memory_.SetInt(key, static_cast<int>(clamped));
                break;
            }
            case SQLITE_TEXT:
                memory_.SetString(key, ColumnText(select.get(), 1));
                break;
            default:
                log_.Warning(FileLabel() + ": skipping \"" + key + "\", which is neither an integer nor a text");
                break;
        }
    }
    if (step != SQLITE_DONE) {
        error = database_->LastError();
        return false;
    }

    if (sqlite3_db_readonly(connection, "main") == 1) {
        error = "the file is read-only";
        return false;
    }
    // Each statement's own error, before the next one clears it.
    for (auto [statement, sql] : {std::pair{&database_->upsert, UPSERT_SQL}, std::pair{&database_->remove, DELETE_SQL}}) {
        *statement = Prepare(connection, sql);
        if (!*statement) {
            error = database_->LastError();
            return false;
        }
    }
    return true;
}

std::string SqlitePreferenceStore::FileLabel() const { return "Preferences file \"" + path_.string() + "\""; }

void SqlitePreferenceStore::ReportWriteFailure(const std::string& key, const std::string& error) {
    log_.Error(FileLabel() + ": could not save \"" + key + "\" (" + error +
               "); the change is kept until the game closes");
}

bool SqlitePreferenceStore::HasKey(const std::string& key) const { return memory_.HasKey(key); }

int SqlitePreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    return memory_.GetInt(key, defaultValue);
}

std::string SqlitePreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    return memory_.GetString(key, defaultValue);
}

void SqlitePreferenceStore::SetInt(const std::string& key, int value) {
    memory_.SetInt(key, value);
    if (!database_) return;
    sqlite3_stmt* upsert = database_->upsert.get();
    BindText(upsert, 1, key);
    sqlite3_bind_int(upsert, 2, value);
    if (std::string error; !RunWrite(upsert, error)) ReportWriteFailure(key, error);
}

void SqlitePreferenceStore::SetString(const std::string& key, const std::string& value) {
    memory_.SetString(key, value);
    if (!database_) return;
    sqlite3_stmt* upsert = database_->upsert.get();
    BindText(upsert, 1, key);
    BindText(upsert, 2, value);
    if (std::string error; !RunWrite(upsert, error)) ReportWriteFailure(key, error);
}

void SqlitePreferenceStore::DeleteKey(const std::string& key) {
    memory_.DeleteKey(key);
    if (!database_) return;
    sqlite3_stmt* remove = database_->remove.get();
    BindText(remove, 1, key);
    if (std::string error; !RunWrite(remove, error)) ReportWriteFailure(key, error);
}

std::vector<PreferenceEntry> SqlitePreferenceStore::Entries() const { return memory_.Entries(); }

}  // namespace engine
