#pragma once
// Preferences saved in an SQLite file, so they survive restarts.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/Log.h"
#include "engine/MemoryPreferenceStore.h"

namespace engine {

// A preference store backed by one SQLite file. Every change is written to the
// file at once, in one transaction per change or per group of changes (see
// PreferenceTransaction), the rows of its histories too (each history a table
// of the same file, see SqliteRowTables.h); reads come from an in-memory copy
// loaded when the file is opened. The file is kept in write-ahead-log mode, so a reader in
// another process never blocks a write, and a commit costs one sync at most.
// When another process holds the file, a write waits a few milliseconds at
// most, then is put off and retried in order, each frame and at the latest
// when the store closes. A file that is damaged (not a database, corrupt) is
// kept under a new name and a new one started. When no file can be used
// (read-only, locked, a folder that cannot be made) the store logs why, leaves
// the file as it is and keeps working in memory for the rest of the run.
class SqlitePreferenceStore : public PreferenceStore {
public:
    // How the file is used: read and written, or only read (when another game
    // has it: everything is shown, changes last until this game closes).
    enum class Access { ReadWrite, ReadOnly };

    // Opens the store at `path`, creating its folders and the file as needed.
    SqlitePreferenceStore(const std::filesystem::path& path, Log& log, Access access = Access::ReadWrite);
    ~SqlitePreferenceStore() override;

    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    bool HasKey(const std::string& key) const override;
    int GetInt(const std::string& key, int defaultValue = 0) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
    void SetInt(const std::string& key, int value) override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;
    std::vector<PreferenceEntry> Entries() const override;
    // A row whose table or column names cannot be used fails the group it is in, like a failed write.
    void AppendRow(const std::string& table, const TableRow& row) override;
    std::vector<TableRow> Rows(const std::string& table) const override { return memory_.Rows(table); }
    void BeginGroup() override;
    void EndGroup() override;
    void RetryDeferredWrites() override;

    // Writes made but not yet in the file: inside a group, or put off while the file was busy.
    std::size_t PendingWriteCount() const { return pending_.size(); }

    // Whether changes reach the file; false once the store has fallen back to
    // memory, was opened read-only, or a change could not be saved.
    bool IsSaving() const override { return database_ != nullptr && !writeFailed_; }
    const std::filesystem::path& Path() const { return path_; }

private:
    struct Database;

    // Opens the file and reads every stored entry into memory; an SQLite
    // error code (with `error` saying why) if the file cannot be used.
    int OpenAndLoad(std::string& error, Access access = Access::ReadWrite);
    // Keeps a damaged file under a new name and opens a new one in its place,
    // with whatever could be read of the old; gives OpenAndLoad's result.
    int StartAfresh(std::string& error);
    // One change of a key on its way to the file; no value means the key is removed.
    struct KeyWrite {
        std::string key;
        std::optional<std::variant<int, std::string>> value;
    };
    // One row on its way to the end of its table.
    struct RowWrite {
        std::string table;
        TableRow row;
    };
    using PendingWrite = std::variant<KeyWrite, RowWrite>;
    void Queue(PendingWrite write);
    // Saves every pending write in one transaction; a busy file keeps them pending.
    void CommitPending();
    // Runs one pending write inside the open transaction; SQLITE_DONE when it worked.
    int Write(const PendingWrite& write, std::string& error);
    // Logs a failed write (naming the key or the table); the value stays in memory.
    void ReportWriteFailure(const PendingWrite& write, const std::string& error);
    // How log lines name the file: Preferences file "<path>".
    std::string FileLabel() const;

    std::filesystem::path path_;
    Log& log_;
    MemoryPreferenceStore memory_;
    std::unique_ptr<Database> database_;
    std::vector<PendingWrite> pending_;
    int groupDepth_ = 0;
    bool busyReported_ = false;
    bool writeFailed_ = false;
};

}  // namespace engine
