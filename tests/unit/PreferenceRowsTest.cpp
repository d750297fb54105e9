// The histories beside the preferences: rows appended to tables of the same
// file, saved in the same transactions as the keys, read back in order, and
// kept through a busy file, a damaged file and read-only access.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Log.h"
#include "engine/MemoryPreferenceStore.h"
#include "engine/NotifyingPreferenceStore.h"
#include "engine/SqlitePreferenceStore.h"
#include "engine/SqliteRowTables.h"
#include "support/OtherProcess.h"
#include "support/StoreContract.h"
#include "support/TemporaryFolder.h"

namespace engine {
namespace {

using namespace std::string_literals;
using test_support::OtherProcess;
using test_support::TemporaryFolder;

// A solve as the history keeps it, told apart by its time.
TableRow Solve(long long timeMs, const std::string& kind = "level") {
    // The time goes into three of the columns, so Solve(900) finishes at 1798934400900 and ends
    // its moves with "@900". Equal arguments give equal rows, which lets the tests compare whole
    // rows.
    TableRow row;
    row.columns = {{"finishedAt", 1798934400000LL + timeMs},
                   {"kind", kind},
                   {"columns", 4LL},
                   {"rows", 4LL},
                   {"timeMs", timeMs},
                   {"moves", "1,2@0;2,2@" + std::to_string(timeMs)}};
    return row;
}

// Values a careless store would mangle: SQL in a text, zero bytes, the extremes of a 64-bit integer.
TableRow AwkwardRow() {
    TableRow row;
    // The s suffix matters for the zero byte: "a\0b"s keeps its three bytes, while a plain literal
    // turned into a string would end after the "a".
    row.columns = {{"quote", "'); DROP TABLE solves; --"s},
                   {"zero", "a\0b"s},
                   {"unicode", "ключ 鍵 🧩"s},
                   {"empty", ""s},
                   {"long", std::string(100000, 'v')},
                   {"highest", LLONG_MAX},
                   {"lowest", LLONG_MIN},
                   {"nothing", 0LL}};
    return row;
}

// What every store promises of its histories.
template <class Store>
class PreferenceRowsContract : public test_support::StoreContract<Store> {};

using test_support::StoreKinds;
// Runs the tests below once for each kind of store in the shared list.
TYPED_TEST_SUITE(PreferenceRowsContract, StoreKinds);

TYPED_TEST(PreferenceRowsContract, RowsComeBackWholeOldestFirstTablesApart) {
    // The base class depends on the template parameter, so its member has to be reached through
    // this.
    PreferenceStore& store = *this->store_;
    EXPECT_TRUE(store.Rows("solves").empty()) << "a table never written has no rows";
    store.AppendRow("solves", Solve(900));
    store.AppendRow("other", AwkwardRow());
    store.AppendRow("solves", Solve(700));
    store.AppendRow("solves", Solve(900));  // the same row twice is two rows
    // A row without columns is still a row and must come back as one.
    store.AppendRow("other", TableRow{});

    EXPECT_EQ(store.Rows("solves"), (std::vector<TableRow>{Solve(900), Solve(700), Solve(900)}));
    EXPECT_EQ(store.Rows("other"), (std::vector<TableRow>{AwkwardRow(), TableRow{}}));
    // A name that no row was written under gives an empty list; it is not matched to "solves".
    EXPECT_TRUE(store.Rows("Solve").empty());
}

// ---- The SQLite file --------------------------------------------------------

class SqliteRowsFile : public ::testing::Test {
protected:
    // Many of these tests provoke errors on purpose. The entries are still recorded for the
    // checks, just not echoed.
    SqliteRowsFile() { log_.SetEcho(false); }
    std::filesystem::path File() const { return folder_ / "prefs.sqlite"; }

    Log log_;
    TemporaryFolder folder_;
};

TEST_F(SqliteRowsFile, RowsAreARealTableOfTheFileReadBackInOrderAtTheNextOpen) {
    {
        SqlitePreferenceStore store(File(), log_);
        // The times are out of order on purpose, so sorting by time would not pass for the order
        // of appending.
        for (long long time : {5000, 3000, 4000}) store.AppendRow("solves", Solve(time));
        store.AppendRow("solves", AwkwardRow());
        store.SetInt("prefKeyHighestLevelMode1", 2);
        // With nobody else holding the file, writes go straight into it and nothing is left
        // waiting.
        EXPECT_EQ(store.PendingWriteCount(), 0u);
    }
    // The awkward row has no timeMs, hence the NULL. Its own columns were added to the table when
    // it arrived, so they follow those of the first row.
    OtherProcess other(File());
    EXPECT_EQ(other.Query("SELECT timeMs FROM solves ORDER BY _id"),
              (std::vector<std::string>{"5000", "3000", "4000", "NULL"}));
    // Declared from the first row: a tool reading the file sees integers and texts.
    EXPECT_EQ(
        other.Query("SELECT name || ' ' || type FROM pragma_table_info('solves') ORDER BY cid"),
        (std::vector<std::string>{"_id INTEGER", "columns INTEGER", "finishedAt INTEGER", "kind TEXT", "moves TEXT",
                                  "rows INTEGER", "timeMs INTEGER", "empty TEXT", "highest INTEGER", "long TEXT",
                                  "lowest INTEGER", "nothing INTEGER", "quote TEXT", "unicode TEXT", "zero TEXT"}));

    SqlitePreferenceStore reopened(File(), log_);
    // Columns that are NULL in the file are left out of the row, so each row equals the one
    // appended although they share one wide table.
    EXPECT_EQ(reopened.Rows("solves"), (std::vector<TableRow>{Solve(5000), Solve(3000), Solve(4000), AwkwardRow()}));
    EXPECT_EQ(reopened.GetInt("prefKeyHighestLevelMode1"), 2);
    EXPECT_TRUE(log_.Entries().empty());
}

TEST_F(SqliteRowsFile, AColumnALaterVersionAddsIsSavedAndOlderRowsReadItAsMissing) {
    TableRow later = Solve(2000);
    later.columns["hintsUsed"] = 2LL;
    later.columns["device"] = "phone"s;
    {
        SqlitePreferenceStore older(File(), log_);
        older.AppendRow("solves", Solve(1000));
    }
    {
        SqlitePreferenceStore newer(File(), log_);
        newer.AppendRow("solves", later);
    }
    {
        // And an older version again, writing rows without the new columns.
        SqlitePreferenceStore older(File(), log_);
        older.AppendRow("solves", Solve(3000));
    }
    // The earlier rows come back without the two new columns, not with zeros or empty texts. The
    // store is a temporary and closes when the statement ends.
    EXPECT_EQ(SqlitePreferenceStore(File(), log_).Rows("solves"),
              (std::vector<TableRow>{Solve(1000), later, Solve(3000)}));
    EXPECT_TRUE(log_.Entries().empty());
}

TEST_F(SqliteRowsFile, AGroupThatFailsPartWaySavesNeitherItsKeysNorItsRow) {
    struct Case {
        const char* what;
        std::string table;
        TableRow row;
        const char* logged;
    };
    TableRow badColumn = Solve(1);
    // The quote in the name would end a quoted SQL identifier and let the rest run as a statement.
    badColumn.columns["time\"); DROP TABLE preferences; --"] = 1LL;
    TableRow twoNamesAsOne = Solve(1);
    // The row keeps "timeMs" and "TimeMs" as two columns, but SQLite compares column names without
    // regard to case.
    twoNamesAsOne.columns["TimeMs"] = 2LL;
    const Case cases[] = {
        {"the file refuses the row (another program's trigger)", "solves", Solve(1), "refused by the file"},
        {"a table name that is SQL", "solves; DROP TABLE preferences", Solve(1), "cannot name a table"},
        {"the preferences' own table", "preferences", Solve(1), "cannot name a table"},
        {"a column name that is SQL", "solves", badColumn, "cannot name a column"},
        {"two columns SQLite takes for one", "solves", twoNamesAsOne, "both named \"timems\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts with no file and an empty log, so the counts below belong to it alone.
        std::filesystem::remove_all(folder_.Path());
        log_.Clear();
        {
            SqlitePreferenceStore store(File(), log_);
            // Creates the table that the trigger is attached to, and leaves one row that has to
            // survive the failure.
            store.AppendRow("solves", Solve(500));
            // Refuses just the rows whose timeMs is 1, as in the cases. The logged text then tells
            // this refusal from those over a name.
            OtherProcess(File()).Run(
                "CREATE TRIGGER refuse BEFORE INSERT ON solves WHEN NEW.timeMs = 1 "
                "BEGIN SELECT RAISE(ABORT, 'refused by the file'); END");
            {
                // The group is written when this object goes out of scope. The keys are set before
                // the row, so a refused row has to undo them as well.
                PreferenceTransaction win(store);
                store.SetString("prefKeyUserData", "[won]");
                store.SetInt("prefKeyHighestLevelMode1", 5);
                store.AppendRow(c.table, c.row);
            }
            EXPECT_FALSE(store.IsSaving()) << "a group not saved is not reported as saved";
            EXPECT_EQ(log_.Count(LogLevel::Error, c.logged), 1);
            EXPECT_EQ(store.GetString("prefKeyUserData"), "[won]") << "kept for the rest of the run";
        }
        // A new store knows only what reached the file, unlike the one above, which still shows
        // the unsaved values.
        SqlitePreferenceStore reopened(File(), log_);
        EXPECT_FALSE(reopened.HasKey("prefKeyUserData"));
        EXPECT_FALSE(reopened.HasKey("prefKeyHighestLevelMode1"));
        EXPECT_EQ(reopened.Rows("solves"), std::vector<TableRow>{Solve(500)});
        // The two are the preferences and solves.
        EXPECT_EQ(OtherProcess(File()).Query("SELECT count(*) FROM sqlite_master WHERE type = 'table'"),
                  std::vector<std::string>{"2"})
            << "no table was made or dropped";
    }
}

TEST_F(SqliteRowsFile, ABusyFileKeepsTheKeysAndTheRowTogetherUntilItIsFree) {
    SqlitePreferenceStore store(File(), log_);
    store.AppendRow("solves", Solve(100));
    OtherProcess writer(File());
    // Takes SQLite's write lock at once: others can still read the file but cannot write to it
    // until the commit.
    writer.Run("BEGIN IMMEDIATE");
    {
        PreferenceTransaction win(store);
        store.SetString("prefKeyUserData", "[won]");
        store.AppendRow("solves", Solve(200));
        store.AppendRow("solves", Solve(300));
    }
    store.AppendRow("laps", Solve(400));  // a table made while the file is busy
    // One key and three rows: 200, 300 and 400.
    EXPECT_EQ(store.PendingWriteCount(), 4u);
    EXPECT_EQ(store.Rows("solves"), (std::vector<TableRow>{Solve(100), Solve(200), Solve(300)})) << "shown at once";
    // Tried while the lock is still held, so it must fail without losing or reordering what waits.
    store.RetryDeferredWrites();
    writer.Run("COMMIT");
    // The lock is gone but nothing has been retried since, so the file holds the first row alone
    // and no part of the group.
    EXPECT_EQ(writer.Query("SELECT timeMs FROM solves"), std::vector<std::string>{"100"});

    store.RetryDeferredWrites();
    EXPECT_EQ(store.PendingWriteCount(), 0u);
    EXPECT_EQ(writer.Read("prefKeyUserData"), "[won]");
    EXPECT_EQ(writer.Query("SELECT timeMs FROM solves ORDER BY _id"), (std::vector<std::string>{"100", "200", "300"}));
    EXPECT_EQ(writer.Query("SELECT timeMs FROM laps"), std::vector<std::string>{"400"});
    // Waiting for a busy file is expected and must not be logged as an error.
    EXPECT_EQ(log_.Count(LogLevel::Error, ""), 0);
}

TEST_F(SqliteRowsFile, ADamagedFileIsStartedAgainWithTheRowsThatCouldBeRead) {
    {
        SqlitePreferenceStore store(File(), log_);
        store.SetInt("prefKeyHighestLevelMode1", 3);
        store.AppendRow("solves", Solve(100));
        store.AppendRow("solves", Solve(200));
        // A table read after the solves, large enough to fill the file's last pages.
        TableRow big;
        big.columns["text"] = std::string(3000, 'x');
        // Forty texts of 3000 bytes are 120,000 bytes, comfortably over the 81,920 asserted below.
        for (int row = 0; row < 40; ++row) store.AppendRow("zlaps", big);
    }
    std::string bytes = TemporaryFolder::Read(File());
    // Makes sure that the damage stays at the far end, clear of the key and the solves written
    // first.
    ASSERT_GT(bytes.size(), 20u * 4096u);
    // Overwrites the last 32,768 bytes, eight pages of 4096, and leaves the start of the file as
    // it was, so it still opens as a database.
    std::fill(bytes.end() - 8 * 4096, bytes.end(), '\x5a');
    folder_.Write("prefs.sqlite", bytes);

    log_.Clear();
    {
        SqlitePreferenceStore store(File(), log_);
        EXPECT_TRUE(store.IsSaving());
        EXPECT_EQ(log_.Count(LogLevel::Error, "is kept as"), 1);
        EXPECT_EQ(store.Rows("solves"), (std::vector<TableRow>{Solve(100), Solve(200)}));
        // The file made anew has to take further rows after the rescued ones.
        store.AppendRow("solves", Solve(300));
    }
    // Opened once more to show that the rescued key and rows were written to the new file and not
    // merely held in memory.
    SqlitePreferenceStore reopened(File(), log_);
    EXPECT_EQ(reopened.GetInt("prefKeyHighestLevelMode1"), 3);
    EXPECT_EQ(reopened.Rows("solves"), (std::vector<TableRow>{Solve(100), Solve(200), Solve(300)}));
    EXPECT_TRUE(std::filesystem::exists(File().string() + ".damaged"));
}

TEST_F(SqliteRowsFile, ReadOnlyAccessShowsTheRowsAndWritesNone) {
    {
        SqlitePreferenceStore store(File(), log_);
        store.AppendRow("solves", Solve(100));
    }
    const std::string before = TemporaryFolder::Read(File());
    {
        SqlitePreferenceStore reader(File(), log_, SqlitePreferenceStore::Access::ReadOnly);
        EXPECT_EQ(reader.Rows("solves"), std::vector<TableRow>{Solve(100)});
        // The row is accepted for the rest of this store's life but goes no further, as the next
        // store shows.
        reader.AppendRow("solves", Solve(200));
        EXPECT_EQ(reader.Rows("solves"), (std::vector<TableRow>{Solve(100), Solve(200)}));
    }
    // Compared byte for byte, so even a change that alters no row would be noticed.
    EXPECT_EQ(TemporaryFolder::Read(File()), before);
    EXPECT_EQ(SqlitePreferenceStore(File(), log_).Rows("solves"), std::vector<TableRow>{Solve(100)});
}

TEST_F(SqliteRowsFile, TablesAndValuesNotWrittenByTheGameAreReadSafely) {
    OtherProcess other(File());
    // Here timeMs has no declared type, so SQLite keeps the fraction and the blob as they are. The
    // table "notes" lacks the _id column, and "odd name" has it but is not a plain name.
    other.Run(
        "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value NOT NULL);"
        "CREATE TABLE solves (_id INTEGER PRIMARY KEY, timeMs, kind TEXT);"
        "INSERT INTO solves (timeMs, kind) VALUES (1.5, 'level'), (x'00ff', NULL), (7, 'free');"
        "CREATE TABLE notes (title TEXT); INSERT INTO notes VALUES ('not a history');"
        "CREATE TABLE \"odd name\" (_id INTEGER PRIMARY KEY, a); INSERT INTO \"odd name\" (a) VALUES (1);");
    SqlitePreferenceStore store(File(), log_);

    EXPECT_TRUE(store.IsSaving());
    // A fraction is read as its text and a blob as a text of the same bytes. The NULL kind beside
    // the blob is left out of its row.
    TableRow real, blob, whole;
    real.columns = {{"timeMs", "1.5"s}, {"kind", "level"s}};
    blob.columns = {{"timeMs", "\x00\xff"s}};
    whole.columns = {{"timeMs", 7LL}, {"kind", "free"s}};
    EXPECT_EQ(store.Rows("solves"), (std::vector<TableRow>{real, blob, whole}));
    EXPECT_TRUE(store.Rows("notes").empty()) << "a table without the rows' order is not a history";
    EXPECT_TRUE(store.Rows("odd name").empty());
    // The two are the fraction and the blob, told of in one warning.
    EXPECT_EQ(log_.Count(LogLevel::Warning, "2 values"), 1);

    store.AppendRow("notes", Solve(1));
    EXPECT_EQ(log_.Count(LogLevel::Error, "not one of the game's histories"), 1) << "another table is never written";
    // Still the one row the other program wrote.
    EXPECT_EQ(other.Query("SELECT count(*) FROM notes"), std::vector<std::string>{"1"});
}

TEST(SqliteRowNames, OnlyPlainNamesReachTheSql) {
    for (const char* good : {"solves", "Solves2", "a", "tile_slides", "x123456789012345678901234567890123456789"}) {
        EXPECT_TRUE(sqlite_rows::IsTableName(good)) << good;
        EXPECT_TRUE(sqlite_rows::IsColumnName(good)) << good;
    }
    // Refusing a leading underscore also keeps a row from supplying its own _id, the column that
    // holds the order.
    for (const char* bad : {"", "_id", "1st", "two words", "a-b", "a\"b", "a;b", "ключ", "a.b"}) {
        EXPECT_FALSE(sqlite_rows::IsTableName(bad)) << bad;
        EXPECT_FALSE(sqlite_rows::IsColumnName(bad)) << bad;
    }
    // The longest name allowed is 64 characters.
    EXPECT_FALSE(sqlite_rows::IsColumnName(std::string(65, 'a')));
    EXPECT_TRUE(sqlite_rows::IsColumnName(std::string(64, 'a')));
    // The comparison ignores case, and the sqlite prefix is refused even without the underscore
    // that SQLite's own tables have.
    for (const char* reserved : {"preferences", "PREFERENCES", "sqlite_master", "SQLite_sequence", "sqlitex"}) {
        EXPECT_FALSE(sqlite_rows::IsTableName(reserved)) << reserved;
    }
    EXPECT_TRUE(sqlite_rows::IsColumnName("preferences")) << "only tables are reserved";
}

TEST_F(SqliteRowsFile, AToldStoreTellsOfAGroupWithARowOnceAfterBothAreInTheFile) {
    int told = 0;
    std::vector<std::string> seenAtTelling;
    auto file = std::make_unique<SqlitePreferenceStore>(File(), log_);
    // Takes over the file store, so from here on everything goes through the notifying one. The
    // callback writes to locals declared before the store, which therefore outlive it.
    NotifyingPreferenceStore store(std::move(file), [&] {
        ++told;
        // Reads through a second connection, which sees committed rows alone, so finding the row
        // here proves that the commit came before the telling.
        seenAtTelling = OtherProcess(File()).Query("SELECT timeMs FROM solves");
    });
    {
        PreferenceTransaction win(store);
        store.SetString("prefKeyUserData", "[won]");
        store.AppendRow("solves", Solve(100));
        // Inside the group nothing has been saved yet, so there is nothing to tell.
        EXPECT_EQ(told, 0);
    }
    EXPECT_EQ(told, 1);
    EXPECT_EQ(seenAtTelling, std::vector<std::string>{"100"}) << "the copy is made once the row is in the file";
    store.AppendRow("solves", Solve(200));
    EXPECT_EQ(told, 2) << "a row on its own is told of at once";
}

}  // namespace
}  // namespace engine
