/*
 * Runs the same contract tests on each store type in StoreKinds, then tries the SQLite store
 * against real files. The contract tests use the store their fixture base holds as store_ and see
 * it only through PreferenceStore. The file tests pass one path and one log to their stores, so a
 * store closed at the end of its scope and opened again shows what reached the disk. Raw SQLite
 * calls and OtherProcess play a second program that prepares, reads or locks that file. The last
 * test wraps the SQLite store in a notifying one and counts its callbacks.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/Log.h"
#include "engine/MemoryPreferenceStore.h"
#include "engine/NotifyingPreferenceStore.h"
#include "engine/PreferenceStore.h"
#include "engine/SqlitePreferenceStore.h"
#include "support/OtherProcess.h"
#include "support/StoreContract.h"
#include "support/TemporaryFolder.h"

namespace engine {
namespace {

using test_support::OtherProcess;
using test_support::TemporaryFolder;

// A stored value as the tables below write it: an integer or a text.
using StoredValue = std::variant<int, std::string>;

struct KeyAndValue {
    std::string key;
    StoredValue value;
};

// Chooses the setter by what the variant holds. get_if gives null for a text, so std::get in the
// other branch cannot throw.
void Store(PreferenceStore& store, const KeyAndValue& entry) {
    if (const int* number = std::get_if<int>(&entry.value)) {
        store.SetInt(entry.key, *number);
    } else {
        store.SetString(entry.key, std::get<std::string>(entry.value));
    }
}

// Builds the entry a store should list after Store() wrote this value: the key, true for a text,
// the integer, the text. The field of the kind not in use gets 0 or an empty string, so
// {"highest", INT_MAX} becomes {"highest", false, INT_MAX, ""}.
PreferenceEntry AsEntry(const KeyAndValue& entry) {
    if (const int* number = std::get_if<int>(&entry.value)) return {entry.key, false, *number, ""};
    return {entry.key, true, 0, std::get<std::string>(entry.value)};
}

// Keys and values that a careless store would mangle: quotes and SQL, zero
// bytes, non-ASCII text, the extremes of a 32-bit integer, long and empty strings.
std::vector<KeyAndValue> AwkwardEntries() {
    using namespace std::string_literals;
    // The keys must stay distinct, because tests compare the number of entries with the size of
    // this list. "a" stands beside "a\0b" so that a store cutting keys at a zero byte merges the
    // two and ends up one short. The s suffix keeps the bytes after the zero; a plain literal
    // would turn into a string that stops there.
    return {
        {"prefKeyUserData", R"({"mode1CompletedLevels":[{"id":1,"recordTime":95.2}]})"},
        {"", "the empty key"},
        {"it's", 1},
        {"\"double quoted\"", "it's \"quoted\" \\ backslashed"},
        {"x'); DROP TABLE preferences; --", "'); DELETE FROM preferences; --"},
        {"ключ 鍵 🧩", "значение 値 🧩"},
        {"line\nbreak\ttab", "line\r\nbreak"},
        {"a", "just a"},
        {"a\0b"s, "zero\0byte"s},
        {"highest", INT_MAX},
        {"lowest", INT_MIN},
        {"minus one", -1},
        {"zero", 0},
        {"empty text", ""},
        {std::string(5000, 'k'), std::string(100000, 'v')},
    };
}

// What every preference store promises, whatever keeps the values.
template <class Store>
class PreferenceStoreContract : public test_support::StoreContract<Store> {};

using test_support::StoreKinds;
// Instantiates each TYPED_TEST below once per type in StoreKinds, so a store added to that list
// has to pass them all.
TYPED_TEST_SUITE(PreferenceStoreContract, StoreKinds);

TYPED_TEST(PreferenceStoreContract, ReadsBackEveryIntegerAndText) {
    PreferenceStore& store = *this->store_;
    // All entries are written before the first is read, so a key that overwrites another one is
    // noticed.
    for (const KeyAndValue& entry : AwkwardEntries()) Store(store, entry);

    for (const KeyAndValue& entry : AwkwardEntries()) {
        // Only the first 40 bytes of the key go into the trace, since one key is 5000 characters
        // long.
        SCOPED_TRACE("key \"" + entry.key.substr(0, 40) + "\"");
        EXPECT_TRUE(store.HasKey(entry.key));
        if (const int* number = std::get_if<int>(&entry.value)) {
            // 12345, like "default" below, occurs nowhere in the table, so a lost value cannot
            // pass for a stored one.
            EXPECT_EQ(store.GetInt(entry.key, 12345), *number);
        } else {
            EXPECT_EQ(store.GetString(entry.key, "default"), std::get<std::string>(entry.value));
        }
    }
    // Reading the keys back cannot show surplus rows; the count can. Fifteen entries in must give
    // fifteen out.
    EXPECT_EQ(store.Entries().size(), AwkwardEntries().size());
}

// A value answers only to the getter of its own kind and is not converted: the text "5" read as an
// integer gives the default 7, not 5. When the caller passes no default, the answer is 0 or an
// empty string.
TYPED_TEST(PreferenceStoreContract, MissingKeysAndTheOtherKindGiveTheDefault) {
    PreferenceStore& store = *this->store_;
    store.SetString("text", "5");
    store.SetInt("number", 5);

    EXPECT_EQ(store.GetInt("text", 7), 7);
    EXPECT_EQ(store.GetString("number", "fallback"), "fallback");
    EXPECT_EQ(store.GetInt("missing", -3), -3);
    EXPECT_EQ(store.GetString("missing", "fallback"), "fallback");
    EXPECT_EQ(store.GetInt("missing"), 0);
    EXPECT_EQ(store.GetString("missing"), "");
    EXPECT_FALSE(store.HasKey("missing"));
}

// A key has one slot shared by both kinds. After SetInt and then SetString, GetInt must give its
// default -1 and not the old 1.
TYPED_TEST(PreferenceStoreContract, WritingOneKindReplacesTheOther) {
    PreferenceStore& store = *this->store_;
    store.SetInt("switch", 1);
    store.SetString("switch", "on");
    EXPECT_EQ(store.GetInt("switch", -1), -1);
    EXPECT_EQ(store.GetString("switch"), "on");

    store.SetInt("switch", 0);
    // The default -1 tells a stored 0 from a missing value.
    EXPECT_EQ(store.GetInt("switch", -1), 0);
    EXPECT_EQ(store.GetString("switch", "none"), "none");
    // A single entry must remain. Keeping the two kinds side by side would list "switch" twice or
    // leave the old text in it.
    EXPECT_EQ(store.Entries(), (std::vector<PreferenceEntry>{{"switch", false, 0, ""}}));
}

TYPED_TEST(PreferenceStoreContract, DeleteRemovesOnlyThatKey) {
    PreferenceStore& store = *this->store_;
    store.SetInt("keep", 1);
    store.SetString("drop", "x");
    store.DeleteKey("drop");
    // Deleting a key that was never stored must change nothing.
    store.DeleteKey("never stored");

    EXPECT_FALSE(store.HasKey("drop"));
    EXPECT_EQ(store.GetString("drop", "gone"), "gone");
    EXPECT_EQ(store.GetInt("keep"), 1);
    EXPECT_EQ(store.Entries().size(), 1u);
}

TYPED_TEST(PreferenceStoreContract, EntriesAreSortedByKey) {
    PreferenceStore& store = *this->store_;
    store.SetString("gamma", "g");
    store.SetInt("alpha", 1);
    store.SetInt("Zulu", 26);
    store.SetString("beta", "b");
    // The second write to "alpha" replaces the first, so five writes leave four entries, with
    // alpha at 2.
    store.SetInt("alpha", 2);

    // Byte order: capitals sort before small letters.
    const std::vector<PreferenceEntry> expected = {
        {"Zulu", false, 26, ""}, {"alpha", false, 2, ""}, {"beta", true, 0, "b"}, {"gamma", true, 0, "g"}};
    EXPECT_EQ(store.Entries(), expected);
}

// ---- The SQLite file --------------------------------------------------------

class SqlitePreferenceFile : public ::testing::Test {
protected:
    // Many of these tests make the store log errors; without the echo the messages are still kept
    // in log_, where the tests look for them.
    SqlitePreferenceFile() { log_.SetEcho(false); }

    // The "saves" folder is not created here, so a store opened on this path has to create it.
    std::filesystem::path DatabasePath() const { return folder_ / "saves" / "preferences.db"; }

    // Runs SQL on the file directly, as another program would.
    void ExecuteOnFile(const std::string& sql) const {
        // sqlite3_open creates a missing file but not a missing folder.
        std::filesystem::create_directories(DatabasePath().parent_path());
        sqlite3* connection = nullptr;
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_EQ(sqlite3_open(DatabasePath().c_str(), &connection), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(connection, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(connection);
        // The connection is closed before returning, so it holds no lock when the test then reads
        // the file or opens a store on it.
        sqlite3_close(connection);
    }

    // Puts `contents` at the store's path, as damage or another program would leave it.
    void WriteFile(const std::string& contents) const { folder_.Write(DatabasePath(), contents); }

    // The log and the folder belong to the fixture: each test gets a new pair, and both outlive
    // the stores declared in a test body.
    Log log_;
    TemporaryFolder folder_;
};

TEST_F(SqlitePreferenceFile, EverythingSurvivesReopening) {
    std::vector<PreferenceEntry> written;
    {
        SqlitePreferenceStore store(DatabasePath(), log_);
        for (const KeyAndValue& entry : AwkwardEntries()) Store(store, entry);
        // An overwrite, a change of kind and a delete have to reach the file as well as plain
        // inserts do.
        store.SetInt("zero", 10);           // overwritten
        store.SetString("minus one", "1");  // kind replaced
        store.DeleteKey("it's");            // deleted
        // Taken from the live store just before it closes, so the reopened store is compared with
        // what this one last answered.
        written = store.Entries();
        EXPECT_TRUE(store.IsSaving());
    }
    ASSERT_TRUE(std::filesystem::exists(DatabasePath())) << "the store creates its folder and file";

    SqlitePreferenceStore reopened(DatabasePath(), log_);
    EXPECT_EQ(reopened.Entries(), written);
    EXPECT_EQ(reopened.GetInt("zero"), 10);
    // "minus one" now holds the text "1", so reading it as an integer gives the default.
    EXPECT_EQ(reopened.GetInt("minus one", 99), 99);
    EXPECT_FALSE(reopened.HasKey("it's"));
    EXPECT_TRUE(log_.Entries().empty());
}

// The store in the middle is opened and closed without a write, which shows that opening and
// closing alone alter nothing.
TEST_F(SqlitePreferenceFile, ReopeningWithoutChangesKeepsEverything) {
    {
        SqlitePreferenceStore store(DatabasePath(), log_);
        for (const KeyAndValue& entry : AwkwardEntries()) Store(store, entry);
    }
    { SqlitePreferenceStore untouched(DatabasePath(), log_); }

    std::vector<PreferenceEntry> expected;
    for (const KeyAndValue& entry : AwkwardEntries()) expected.push_back(AsEntry(entry));
    // std::string compares chars as unsigned bytes, which matches the byte order the stores
    // promise: the key starting with "ключ" comes last, after "zero".
    std::ranges::sort(expected, {}, &PreferenceEntry::key);
    EXPECT_EQ(SqlitePreferenceStore(DatabasePath(), log_).Entries(), expected);
}

// Files that are not a store at all: each is kept whole under a new name, and a new store saves from then on.
struct DamagedFile {
    const char* name;
    // Puts the damaged file in place. The lambdas capture the fixture to reach its path, its log
    // and WriteFile.
    std::function<void()> damage;
};

TEST_F(SqlitePreferenceFile, ADamagedFileIsKeptAsideUnderANameTheLogGivesAndANewStoreSavesFromThenOn) {
    // The garbage text starts with a zero byte, so its length is given: 3 bytes, 23 characters and
    // 1 byte make 27. Without it the string would be empty.
    const DamagedFile cases[] = {
        {"garbage bytes",
         [this] { WriteFile(std::string("\x00\xff\x13garbage, not a database\x7f", 27) + std::string(5000, '\xab')); }},
        {"a short text file", [this] { WriteFile("hello"); }},
        {"a store whose first 100 bytes are damaged",
         [this] {
             { SqlitePreferenceStore(DatabasePath(), log_).SetInt("prefKeyHighestLevelMode1", 7); }
             std::string bytes = TemporaryFolder::Read(DatabasePath());
             // SQLite keeps its database header in the first 100 bytes, so the file is no longer
             // recognised although the rest of it is intact.
             std::fill_n(bytes.begin(), 100, '\x5a');
             WriteFile(bytes);
         }},
    };
    for (const DamagedFile& damaged : cases) {
        SCOPED_TRACE(damaged.name);
        // Also removes the file kept by the previous case, which frees the name ".damaged" again.
        // Otherwise this case's file would get a numbered name.
        std::filesystem::remove_all(DatabasePath().parent_path());
        damaged.damage();
        // Cleared only after the damage is done, because the last case opens a store of its own
        // that uses the same log.
        log_.Clear();
        // Has to be read before a store opens the path, since opening moves the damaged file away.
        const std::string before = TemporaryFolder::Read(DatabasePath());
        const std::filesystem::path kept = DatabasePath().string() + ".damaged";
        // Two sessions, one win each: both are kept.
        {
            SqlitePreferenceStore store(DatabasePath(), log_);
            EXPECT_TRUE(store.IsSaving());
            ASSERT_EQ(log_.Count(LogLevel::Error, ""), 1);
            EXPECT_EQ(log_.Count(LogLevel::Error, kept.string()), 1);
            store.SetInt("first win", 1);
        }
        {
            SqlitePreferenceStore store(DatabasePath(), log_);
            EXPECT_EQ(store.GetInt("first win"), 1);
            store.SetInt("second win", 2);
        }
        EXPECT_EQ(log_.Count(LogLevel::Error, ""), 1) << "the new file opens without a word";
        EXPECT_EQ(SqlitePreferenceStore(DatabasePath(), log_).GetInt("second win"), 2);
        // Comparing inside EXPECT_TRUE keeps a failure short; EXPECT_EQ would print thousands of
        // raw bytes.
        EXPECT_TRUE(TemporaryFolder::Read(kept) == before) << "the damaged file is kept whole";
    }
}

// Each store here only opens and closes. The first leaves a new database at the path, which the
// second WriteFile overwrites, so there are two damaged files and the second needs a name of its
// own.
TEST_F(SqlitePreferenceFile, ASecondDamagedFileDoesNotReplaceTheFirstOneKept) {
    WriteFile("first damage");
    { SqlitePreferenceStore store(DatabasePath(), log_); }
    WriteFile("second damage");
    { SqlitePreferenceStore store(DatabasePath(), log_); }
    EXPECT_EQ(TemporaryFolder::Read(DatabasePath().string() + ".damaged"), "first damage");
    EXPECT_EQ(TemporaryFolder::Read(DatabasePath().string() + ".damaged-2"), "second damage");
}

TEST_F(SqlitePreferenceFile, AFolderInItsPlaceIsLoggedAndLeftAloneWhileTheStoreWorksInMemory) {
    // Makes a folder at the path of the database file itself, which SQLite cannot open as a
    // database.
    std::filesystem::create_directories(DatabasePath());
    {
        SqlitePreferenceStore store(DatabasePath(), log_);
        EXPECT_FALSE(store.IsSaving());
        ASSERT_EQ(log_.Count(LogLevel::Error, ""), 1);
        EXPECT_TRUE(log_.Contains(LogLevel::Error, DatabasePath().string()));

        store.SetInt("level", 4);
        store.SetString("name", "kept in memory");
        EXPECT_EQ(store.GetInt("level"), 4);
        EXPECT_EQ(store.GetString("name"), "kept in memory");
        EXPECT_EQ(log_.Count(LogLevel::Error, ""), 1) << "writes in memory log nothing more";
    }
    // Unlike a damaged file, the folder is not renamed, and nothing is written into it.
    EXPECT_TRUE(std::filesystem::is_directory(DatabasePath()));
    EXPECT_TRUE(std::filesystem::is_empty(DatabasePath()));
}

TEST_F(SqlitePreferenceFile, FolderThatCannotBeCreatedFallsBackToMemory) {
    // A plain file named "saves" takes the place of the parent folder, so the folder cannot be
    // created.
    folder_.Write("saves", "a file where the folder should be");
    SqlitePreferenceStore store(DatabasePath(), log_);

    EXPECT_FALSE(store.IsSaving());
    EXPECT_EQ(log_.Count(LogLevel::Error, DatabasePath().string()), 1);
    store.SetInt("level", 4);
    EXPECT_EQ(store.GetInt("level"), 4);
    EXPECT_EQ(TemporaryFolder::Read(folder_ / "saves"), "a file where the folder should be");
}

TEST_F(SqlitePreferenceFile, DatabaseOfAnotherShapeIsLeftAlone) {
    // A valid database whose table has the expected name but other columns. It may belong to
    // another program, so it is neither set aside nor altered.
    ExecuteOnFile("CREATE TABLE preferences (name TEXT, setting TEXT); INSERT INTO preferences VALUES ('a', 'b');");
    const std::string before = TemporaryFolder::Read(DatabasePath());
    {
        SqlitePreferenceStore store(DatabasePath(), log_);
        EXPECT_FALSE(store.IsSaving());
        EXPECT_EQ(log_.Count(LogLevel::Error, DatabasePath().string()), 1);
        // The write must stay in memory: the bytes compared below would change if it reached the
        // file.
        store.SetInt("level", 4);
    }
    EXPECT_EQ(TemporaryFolder::Read(DatabasePath()), before);
}

TEST_F(SqlitePreferenceFile, ATableWithoutAPrimaryKeyIsLeftAloneNamingTheRealReason) {
    // The columns fit, but nothing makes key unique, and SQLite refuses an ON CONFLICT(key) clause
    // without a primary key or unique constraint on that column.
    ExecuteOnFile(
        "CREATE TABLE preferences (key TEXT NOT NULL, value NOT NULL); INSERT INTO preferences VALUES ('a', 1);");
    const std::string before = TemporaryFolder::Read(DatabasePath());
    {
        SqlitePreferenceStore store(DatabasePath(), log_);
        EXPECT_FALSE(store.IsSaving());
        // "not an error" is SQLite's message for success. It would show up if the message were
        // fetched after a later call had replaced the real one.
        EXPECT_EQ(log_.Count(LogLevel::Error, "not an error"), 0);
        EXPECT_EQ(log_.Count(LogLevel::Error, "ON CONFLICT"), 1);
        store.SetInt("level", 4);
    }
    EXPECT_EQ(TemporaryFolder::Read(DatabasePath()), before);
}

TEST_F(SqlitePreferenceFile, ValuesWrittenByAnotherProgramAreReadSafely) {
    // The value column has no declared type, so SQLite keeps each value in the kind it was written
    // as: integer, real, blob or text.
    ExecuteOnFile(
        "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value NOT NULL);"
        "INSERT INTO preferences VALUES ('huge', 1099511627776), ('tiny', -1099511627776), ('fits', 42),"
        " ('real', 1.5), ('blob', x'00ff'), ('text', 'words');");
    SqlitePreferenceStore store(DatabasePath(), log_);

    EXPECT_TRUE(store.IsSaving());
    // 1099511627776 is 2 to the power 40. Cutting it to 32 bits would give 0; the store must give
    // the nearest int instead, and likewise INT_MIN for the negative one.
    EXPECT_EQ(store.GetInt("huge"), INT_MAX);
    EXPECT_EQ(store.GetInt("tiny"), INT_MIN);
    EXPECT_EQ(store.GetInt("fits"), 42);
    EXPECT_EQ(store.GetString("text"), "words");
    // Kinds the game never writes are read as text, so that nothing stored is silently dropped.
    EXPECT_EQ(store.GetString("real"), "1.5");
    // The length is given because the first byte is zero.
    EXPECT_EQ(store.GetString("blob"), std::string("\x00\xff", 2));
    EXPECT_EQ(log_.Count(LogLevel::Warning, "\"real\""), 1);
    EXPECT_EQ(log_.Count(LogLevel::Warning, "\"blob\""), 1);
    // An integer brought into range is reported too, since the answer differs from what the file
    // holds.
    EXPECT_EQ(log_.Count(LogLevel::Warning, "\"huge\""), 1);
    EXPECT_EQ(log_.Count(LogLevel::Error, ""), 0);
}

TEST_F(SqlitePreferenceFile, WritesHoldNoLockSoASecondStoreCanWriteTheSameFile) {
    SqlitePreferenceStore first(DatabasePath(), log_);
    first.SetInt("from first", 1);
    // Opened while the first store is still open. If the first kept a transaction open after its
    // write, the second could not write.
    SqlitePreferenceStore second(DatabasePath(), log_);
    second.SetString("from second", "2");

    EXPECT_EQ(second.GetInt("from first"), 1);
    EXPECT_EQ(SqlitePreferenceStore(DatabasePath(), log_).GetString("from second"), "2");
    EXPECT_TRUE(log_.Entries().empty());
}

// ---- Saving together, and a file held by another process ------------------

TEST_F(SqlitePreferenceFile, ATransactionSavesItsWritesTogetherWhenTheOutermostOneEnds) {
    // The store comes before the other process because it creates the folder and the file.
    SqlitePreferenceStore store(DatabasePath(), log_);
    OtherProcess other(DatabasePath());
    {
        PreferenceTransaction outer(store);
        store.SetString("records", "[1]");
        {
            PreferenceTransaction inner(store);
            store.SetInt("highest", 1);
        }
        EXPECT_EQ(other.Read("highest"), "(none)") << "an inner transaction does not save on its own";
        // Deleting and rewriting a key inside the group must take effect in that order, or
        // "records" would end up missing.
        store.DeleteKey("records");
        store.SetString("records", "[1,2]");
        EXPECT_EQ(store.GetString("records"), "[1,2]") << "reads see the writes at once";
        EXPECT_EQ(other.Read("records"), "(none)");
    }
    // Leaving the outer scope is what saves: no other call is made between the last write and this
    // check.
    EXPECT_EQ(store.PendingWriteCount(), 0u);
    EXPECT_EQ(other.Read("records"), "[1,2]");
    EXPECT_EQ(other.Read("highest"), "1");
    EXPECT_TRUE(log_.Entries().empty());
}

TEST_F(SqlitePreferenceFile, TheFileUsesAWriteAheadLogSoAReaderNeverHoldsUpAWrite) {
    SqlitePreferenceStore store(DatabasePath(), log_);
    store.SetInt("first", 1);
    OtherProcess reader(DatabasePath());
    // BEGIN alone takes no lock; the SELECT starts the read and the open transaction keeps it
    // going. With a rollback journal the store could not commit until it ended.
    reader.Run("BEGIN; SELECT * FROM preferences;");
    store.SetInt("second", 2);
    EXPECT_EQ(store.PendingWriteCount(), 0u) << "the write reached the file while the reader read";
    // An open read transaction keeps seeing the same snapshot, so it has to end before "second"
    // becomes visible.
    reader.Run("COMMIT");
    EXPECT_EQ(reader.Read("second"), "2");
    EXPECT_TRUE(log_.Entries().empty());
}

TEST_F(SqlitePreferenceFile, AWriterInAnotherProcessDefersWritesWhichAreSavedInOrderOnceItIsFree) {
    SqlitePreferenceStore store(DatabasePath(), log_);
    store.SetInt("level", 1);
    OtherProcess writer(DatabasePath());
    // BEGIN IMMEDIATE takes the write lock at once, without writing anything.
    writer.Run("BEGIN IMMEDIATE");
    store.SetInt("level", 2);
    {
        PreferenceTransaction win(store);
        store.SetInt("level", 3);
        store.SetString("records", "[3]");
    }
    // One write outside the transaction and two inside it. Both writes to "level" count, so the
    // queue keeps each write and not just the last one for a key.
    EXPECT_EQ(store.PendingWriteCount(), 3u);
    EXPECT_EQ(store.GetInt("level"), 3);
    EXPECT_EQ(log_.Count(LogLevel::Warning, "is busy"), 1) << "said once, not every frame";
    store.RetryDeferredWrites();
    EXPECT_EQ(store.PendingWriteCount(), 3u) << "still busy";
    writer.Run("COMMIT");

    store.RetryDeferredWrites();
    EXPECT_EQ(store.PendingWriteCount(), 0u);
    // Level 2 was queued before level 3. Saving them in any other order would leave 2 in the file.
    EXPECT_EQ(writer.Read("level"), "3") << "the writes were saved in the order made";
    EXPECT_EQ(writer.Read("records"), "[3]");
    EXPECT_EQ(log_.Count(LogLevel::Error, ""), 0);
}

TEST_F(SqlitePreferenceFile, WritesPutOffByABusyFileAreSavedWhenTheStoreCloses) {
    {
        SqlitePreferenceStore store(DatabasePath(), log_);
        // Declared after the store and so destroyed before it. SQLite checkpoints the log when the
        // last connection closes, and that is then the store's.
        OtherProcess writer(DatabasePath());
        writer.Run("BEGIN IMMEDIATE");
        store.SetString("records", "[7]");
        EXPECT_EQ(store.PendingWriteCount(), 1u);
        // The lock is free again, but no retry is asked for, so closing the store has to save the
        // waiting write.
        writer.Run("COMMIT");
    }
    EXPECT_EQ(SqlitePreferenceStore(DatabasePath(), log_).GetString("records"), "[7]");
    // The log may be gone or empty. Existence is tested first because file_size throws for a
    // missing file.
    EXPECT_FALSE(std::filesystem::exists(DatabasePath().string() + "-wal") &&
                 std::filesystem::file_size(DatabasePath().string() + "-wal") > 0)
        << "the log is checkpointed into the file at close";
}

// ---- The store that tells of its changes (the browser's) ---------------------

TEST_F(SqlitePreferenceFile, AToldStoreSavesATransactionTogetherAndTellsOfItOnce) {
    int told = 0;
    auto file = std::make_unique<SqlitePreferenceStore>(DatabasePath(), log_);
    // Ownership moves into the notifying store on the next line; this pointer stays valid as long
    // as that store lives and gives access to the wrapped store's count.
    SqlitePreferenceStore* inner = file.get();
    NotifyingPreferenceStore store(std::move(file), [&told] { ++told; });
    OtherProcess other(DatabasePath());
    store.SetInt("single", 1);
    EXPECT_EQ(told, 1) << "a change on its own is told of at once";
    {
        PreferenceTransaction outer(store);
        store.SetString("records", "[1]");
        {
            // Hides the pointer of the same name until the block ends; the check after it uses the
            // pointer again.
            PreferenceTransaction inner(store);
            store.SetInt("highest", 1);
        }
        EXPECT_EQ(inner->PendingWriteCount(), 2u) << "the group reaches the file as a group";
        EXPECT_EQ(other.Read("records"), "(none)");
        EXPECT_EQ(told, 1) << "nothing to copy before the group is saved";
    }
    EXPECT_EQ(other.Read("records"), "[1]");
    EXPECT_EQ(other.Read("highest"), "1");
    // One call for "single" and one for the group of two writes, made only after the group is in
    // the file.
    EXPECT_EQ(told, 2) << "one copy for the whole group";
    { PreferenceTransaction nothing(store); }
    EXPECT_EQ(told, 2) << "an empty group has nothing to tell";
}

}  // namespace
}  // namespace engine
