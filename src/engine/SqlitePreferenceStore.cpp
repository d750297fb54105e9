#include "engine/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/MoveAside.h"
#include "engine/SqliteRowTables.h"
#include "engine/SqliteStatement.h"

namespace engine {

namespace {

struct CloseConnection {
    void operator()(sqlite3* connection) const { sqlite3_close(connection); }
};
using Connection = std::unique_ptr<sqlite3, CloseConnection>;
using sqlite::BindText;
using sqlite::ColumnText;
using sqlite::Prepare;
using sqlite::Statement;

// How long opening the file, and the last save when the game closes, wait for
// another process holding it.
constexpr int OPEN_AND_CLOSE_BUSY_TIMEOUT_MS = 2000;
// How long a write during play waits before it is put off to a later frame.
constexpr int FRAME_BUSY_TIMEOUT_MS = 4;

// The value column has no declared type, so SQLite keeps each value's own
// kind: an integer stays an integer, a text stays a text.
constexpr const char* CREATE_TABLE_SQL =
    "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)";
constexpr const char* SELECT_ALL_SQL = "SELECT key, value FROM preferences";
constexpr const char* UPSERT_SQL =
    "INSERT INTO preferences (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr const char* DELETE_SQL = "DELETE FROM preferences WHERE key = ?1";
// Write-ahead logging: readers never block the game's writes, and with NORMAL
// syncing a commit survives the game being killed at any point.
constexpr const char* JOURNAL_SQL = "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL";
constexpr const char* CHECKPOINT_SQL = "PRAGMA wal_checkpoint(TRUNCATE)";

// A file that is there but is not a readable store: kept aside, and a new one made.
bool IsDamaged(int result) {
    const int primary = result & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool IsBusy(int result) {
    const int primary = result & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Runs a prepared write and readies the statement for its next use; gives
// SQLite's result code (SQLITE_DONE when it worked).
int RunWrite(sqlite3_stmt* statement) {
    const int result = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return result;
}

}  // namespace

// The open file and the statements every write goes through.
struct SqlitePreferenceStore::Database {
    Connection connection;
    Statement upsert;
    Statement remove;

    std::string LastError() const { return sqlite3_errmsg(connection.get()); }
    int LastCode() const { return sqlite3_extended_errcode(connection.get()); }
};

SqlitePreferenceStore::SqlitePreferenceStore(const std::filesystem::path& path, Log& log, Access access)
    : path_(path), log_(log), database_(std::make_unique<Database>()) {
    std::string error;
    if (access == Access::ReadOnly) {
        const int result = OpenAndLoad(error, access);
        database_.reset();
        log_.Warning(FileLabel() + " is in use by another game; it is only read (" +
                     (result == SQLITE_OK ? "everything" : "nothing: " + error) +
                     "), and changes are lost when this game closes");
        return;
    }
    int result = OpenAndLoad(error);
    if (IsDamaged(result)) result = StartAfresh(error);
    if (result != SQLITE_OK) {
        database_.reset();
        log_.Error(FileLabel() + " cannot be used (" + error +
                   "); preferences are kept in memory for this run and will not be saved");
    }
}

int SqlitePreferenceStore::StartAfresh(std::string& error) {
    database_ = std::make_unique<Database>();
    std::string moveError;
    const std::optional<std::filesystem::path> kept = MoveAside(path_, moveError);
    if (!kept) {
        error += "; it cannot be moved aside: " + moveError;
        return SQLITE_CANTOPEN;
    }
    // What could be read before the damage is carried over into the new file.
    const MemoryPreferenceStore salvaged = std::exchange(memory_, MemoryPreferenceStore());
    const std::vector<PreferenceEntry> entries = salvaged.Entries();
    std::size_t rows = 0;
    for (const std::string& table : salvaged.TableNames()) rows += salvaged.Rows(table).size();
    std::string carried;
    if (!entries.empty()) carried = std::to_string(entries.size()) + " entries";
    if (rows > 0) carried += (carried.empty() ? "" : " and ") + std::to_string(rows) + " history rows";
    log_.Error(FileLabel() + " cannot be read (" + error + "); it is kept as \"" + kept->string() +
               "\" and a new one is started" + (carried.empty() ? "" : " with the " + carried + " that could be read"));
    const int result = OpenAndLoad(error);
    if (result != SQLITE_OK) return result;
    PreferenceTransaction together(*this);
    for (const PreferenceEntry& entry : entries) {
        if (entry.isText) {
            SetString(entry.key, entry.textValue);
        } else {
            SetInt(entry.key, static_cast<int>(entry.intValue));
        }
    }
    for (const std::string& table : salvaged.TableNames()) {
        for (const TableRow& row : salvaged.Rows(table)) AppendRow(table, row);
    }
    return SQLITE_OK;
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    if (!database_) return;
    sqlite3* connection = database_->connection.get();
    // Closing is the last chance for put-off writes, so it may wait longer than a frame.
    sqlite3_busy_timeout(connection, OPEN_AND_CLOSE_BUSY_TIMEOUT_MS);
    groupDepth_ = 0;
    CommitPending();
    if (!pending_.empty()) {
        log_.Error(FileLabel() + ": " + std::to_string(pending_.size()) +
                   " changes could not be saved before closing; the file stayed busy");
    }
    sqlite3_exec(connection, CHECKPOINT_SQL, nullptr, nullptr, nullptr);
}

int SqlitePreferenceStore::OpenAndLoad(std::string& error, Access access) {
    const bool readOnly = access == Access::ReadOnly;
    std::error_code folderError;
    if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), folderError);
    if (folderError) {
        error = "cannot create its folder: " + folderError.message();
        return SQLITE_CANTOPEN;
    }

    sqlite3* opened = nullptr;
    const int openResult = sqlite3_open_v2(
        path_.c_str(), &opened, readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    database_->connection.reset(opened);
    if (openResult != SQLITE_OK) {
        error = opened ? database_->LastError() : "out of memory";
        return openResult;
    }
    sqlite3* connection = database_->connection.get();
    sqlite3_busy_timeout(connection, OPEN_AND_CLOSE_BUSY_TIMEOUT_MS);

    if (!readOnly && sqlite3_exec(connection, CREATE_TABLE_SQL, nullptr, nullptr, nullptr) != SQLITE_OK) {
        error = database_->LastError();
        return database_->LastCode();
    }

    Statement select = Prepare(connection, SELECT_ALL_SQL);
    if (!select) {
        error = database_->LastError();
        return database_->LastCode();
    }
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(select.get())) == SQLITE_ROW) {
        const std::string key = ColumnText(select.get(), 0);
        switch (sqlite3_column_type(select.get(), 1)) {
            case SQLITE_INTEGER: {
                // Integers are written as 32-bit values; a larger one can only come from outside the game.
                const sqlite3_int64 stored = sqlite3_column_int64(select.get(), 1);
                const auto clamped =
                    std::clamp<sqlite3_int64>(stored, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
                if (clamped != stored) {
                    log_.Warning(FileLabel() + ": \"" + key + "\" holds " + std::to_string(stored) + ", read as " +
                                 std::to_string(clamped));
                }
                memory_.SetInt(key, static_cast<int>(clamped));
                break;
            }
            case SQLITE_TEXT: memory_.SetString(key, ColumnText(select.get(), 1)); break;
            default:
                // Not written by the game: kept as text, so that whoever reads the key can keep it aside.
                log_.Warning(FileLabel() + ": \"" + key + "\" is neither an integer nor a text; read as text");
                memory_.SetString(key, ColumnText(select.get(), 1));
                break;
        }
    }
    if (step != SQLITE_DONE) {
        error = database_->LastError();
        return database_->LastCode();
    }
    int oddValues = 0;
    if (const int rows = sqlite_rows::LoadAll(connection, memory_, oddValues, error); rows != SQLITE_OK) return rows;
    if (oddValues > 0) {
        log_.Warning(FileLabel() + ": " + std::to_string(oddValues) +
                     " values of its histories are neither integers nor texts; read as text");
    }

    if (readOnly) return SQLITE_OK;
    if (sqlite3_db_readonly(connection, "main") == 1) {
        error = "the file is read-only";
        return SQLITE_READONLY;
    }
    // Each statement's own error, before the next one clears it.
    for (auto [statement, sql] :
         {std::pair{&database_->upsert, UPSERT_SQL}, std::pair{&database_->remove, DELETE_SQL}}) {
        *statement = Prepare(connection, sql);
        if (!*statement) {
            error = database_->LastError();
            return database_->LastCode();
        }
    }
    // Only a file known to be ours is switched to write-ahead logging, which rewrites its header.
    if (sqlite3_exec(connection, JOURNAL_SQL, nullptr, nullptr, nullptr) != SQLITE_OK) {
        error = database_->LastError();
        return database_->LastCode();
    }
    sqlite3_busy_timeout(connection, FRAME_BUSY_TIMEOUT_MS);
    return SQLITE_OK;
}

std::string SqlitePreferenceStore::FileLabel() const { return "Preferences file \"" + path_.string() + "\""; }

void SqlitePreferenceStore::ReportWriteFailure(const PendingWrite& write, const std::string& error) {
    writeFailed_ = true;
    const std::string what = std::holds_alternative<KeyWrite>(write)
                                 ? "\"" + std::get<KeyWrite>(write).key + "\""
                                 : "a row of \"" + std::get<RowWrite>(write).table + "\"";
    log_.Error(FileLabel() + ": could not save " + what + " (" + error +
               "); the change is kept in memory only, and is lost when the game closes");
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
    Queue(KeyWrite{key, value});
}

void SqlitePreferenceStore::SetString(const std::string& key, const std::string& value) {
    memory_.SetString(key, value);
    Queue(KeyWrite{key, value});
}

void SqlitePreferenceStore::DeleteKey(const std::string& key) {
    memory_.DeleteKey(key);
    Queue(KeyWrite{key, std::nullopt});
}

void SqlitePreferenceStore::AppendRow(const std::string& table, const TableRow& row) {
    memory_.AppendRow(table, row);
    Queue(RowWrite{table, row});
}

void SqlitePreferenceStore::BeginGroup() { ++groupDepth_; }

void SqlitePreferenceStore::EndGroup() {
    if (groupDepth_ > 0 && --groupDepth_ == 0) CommitPending();
}

void SqlitePreferenceStore::RetryDeferredWrites() {
    if (groupDepth_ == 0 && !pending_.empty()) CommitPending();
}

void SqlitePreferenceStore::Queue(PendingWrite write) {
    if (!database_) return;
    pending_.push_back(std::move(write));
    if (groupDepth_ == 0) CommitPending();
}

int SqlitePreferenceStore::Write(const PendingWrite& write, std::string& error) {
    if (const RowWrite* row = std::get_if<RowWrite>(&write)) {
        return sqlite_rows::Append(database_->connection.get(), row->table, row->row, error);
    }
    const KeyWrite& key = std::get<KeyWrite>(write);
    sqlite3_stmt* statement = key.value ? database_->upsert.get() : database_->remove.get();
    BindText(statement, 1, key.key);
    if (key.value && std::holds_alternative<int>(*key.value)) {
        sqlite3_bind_int(statement, 2, std::get<int>(*key.value));
    } else if (key.value) {
        BindText(statement, 2, std::get<std::string>(*key.value));
    }
    const int result = RunWrite(statement);
    if (result != SQLITE_DONE) error = database_->LastError();
    return result;
}

void SqlitePreferenceStore::CommitPending() {
    if (!database_ || pending_.empty()) return;
    sqlite3* connection = database_->connection.get();
    std::string error;
    // IMMEDIATE takes the write lock up front, so a busy file is found before anything is written.
    int result = sqlite3_exec(connection, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    std::size_t failedAt = pending_.size();
    if (result == SQLITE_OK) {
        for (std::size_t index = 0; index < pending_.size() && failedAt == pending_.size(); ++index) {
            result = Write(pending_[index], error);
            if (result != SQLITE_DONE) failedAt = index;
        }
        if (failedAt == pending_.size()) result = sqlite3_exec(connection, "COMMIT", nullptr, nullptr, nullptr);
    }
    if (result == SQLITE_OK) {
        pending_.clear();
        busyReported_ = false;
        return;
    }
    if (error.empty()) error = database_->LastError();
    // Nothing of the group stays in the file: its keys and its rows are saved together or not at all.
    if (!sqlite3_get_autocommit(connection)) sqlite3_exec(connection, "ROLLBACK", nullptr, nullptr, nullptr);
    if (IsBusy(result)) {
        // Another process holds the file: keep everything, in order, for the next frame.
        if (!busyReported_) {
            log_.Warning(FileLabel() + " is busy (" + error + "); " + std::to_string(pending_.size()) +
                         " changes are kept and saved as soon as it is free");
            busyReported_ = true;
        }
        return;
    }
    ReportWriteFailure(pending_[std::min(failedAt, pending_.size() - 1)], error);
    pending_.clear();
}

std::vector<PreferenceEntry> SqlitePreferenceStore::Entries() const { return memory_.Entries(); }

}  // namespace engine
