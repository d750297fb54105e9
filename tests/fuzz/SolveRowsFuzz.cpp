// Any rows in the solves table of the preferences file, as a damaged or edited
// file holds them: the store reads every row back in order, the history keeps
// exactly the rows it can read and reads them without losing or bending a
// value, and a win saved afterwards reaches the file with its key.
//
// The input is rows of values, one for each column the history writes (and
// one it does not know), each a kind (text, blob, NULL, integer, real: one
// byte), a length (two bytes) and that many bytes (an integer's, little-endian).

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "FuzzCheck.h"
#include "core/SolveHistory.h"
#include "engine/Log.h"
#include "engine/SqlitePreferenceStore.h"

namespace {

constexpr std::array<const char*, 13> kColumns = {"finishedAt", "kind",    "columns", "rows",       "tileMode",
                                                  "level",      "picture", "timeMs",  "tileSlides", "lineMoves",
                                                  "startBoard", "moves",   "comment"};

// The table as the game makes it from its first row.
constexpr const char* kTable =
    "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value NOT NULL);"
    "CREATE TABLE solves (_id INTEGER PRIMARY KEY, finishedAt INTEGER, kind TEXT, columns INTEGER, rows INTEGER,"
    " tileMode INTEGER, level TEXT, picture TEXT, timeMs INTEGER, tileSlides INTEGER, lineMoves INTEGER,"
    " startBoard TEXT, moves TEXT, comment TEXT)";

// Binds the input's next value to the statement's parameter; false at the end of the input.
bool BindNext(sqlite3_stmt* insert, int parameter, const std::uint8_t*& data, const std::uint8_t* end) {
    if (end - data < 3) return false;
    const std::uint8_t kind = data[0];
    const std::size_t length =
        std::min<std::size_t>(data[1] | (data[2] << 8), static_cast<std::size_t>(end - data - 3));
    const auto* bytes = reinterpret_cast<const char*>(data + 3);
    data += 3 + length;
    switch (kind % 5) {
        case 0: sqlite3_bind_text64(insert, parameter, bytes, length, SQLITE_TRANSIENT, SQLITE_UTF8); break;
        case 1: sqlite3_bind_blob64(insert, parameter, bytes, length, SQLITE_TRANSIENT); break;
        case 2: sqlite3_bind_null(insert, parameter); break;
        case 3: {
            std::int64_t number = 0;
            std::memcpy(&number, bytes, std::min<std::size_t>(length, sizeof number));
            sqlite3_bind_int64(insert, parameter, number);
            break;
        }
        default: sqlite3_bind_double(insert, parameter, static_cast<double>(length) / 7.0); break;
    }
    return true;
}

// Writes the input's rows into a new file; gives how many.
std::size_t WriteFile(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size) {
    sqlite3* database = nullptr;
    FUZZ_CHECK(sqlite3_open(file.c_str(), &database) == SQLITE_OK, "a new file opens");
    FUZZ_CHECK(sqlite3_exec(database, kTable, nullptr, nullptr, nullptr) == SQLITE_OK, "the tables are made");
    // One transaction for all the rows, not one sync per row: the fuzzer runs many more inputs.
    sqlite3_exec(database, "BEGIN", nullptr, nullptr, nullptr);
    std::string sql = "INSERT INTO solves (";
    for (const char* column : kColumns) sql += std::string(column) + (column == kColumns.back() ? ")" : ", ");
    sql += " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13)";
    sqlite3_stmt* insert = nullptr;
    FUZZ_CHECK(sqlite3_prepare_v2(database, sql.c_str(), -1, &insert, nullptr) == SQLITE_OK, "the insert compiles");
    const std::uint8_t* at = data;
    const std::uint8_t* end = data + size;
    std::size_t rows = 0;
    while (end - at >= 3) {
        // A row cut short keeps NULL for the rest, as a row from before a column was added.
        for (int parameter = 1; parameter <= static_cast<int>(kColumns.size()); ++parameter) {
            if (!BindNext(insert, parameter, at, end)) sqlite3_bind_null(insert, parameter);
        }
        FUZZ_CHECK(sqlite3_step(insert) == SQLITE_DONE, "a row goes in");
        ++rows;
        sqlite3_reset(insert);
        sqlite3_clear_bindings(insert);
    }
    sqlite3_finalize(insert);
    FUZZ_CHECK(sqlite3_exec(database, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK, "the rows are saved");
    sqlite3_close(database);
    return rows;
}

// Every value the history read is the one stored, none cut to fit.
void CheckReadAsStored(const tessaly::SolveRecord& solve, const engine::TableRow& row) {
    FUZZ_CHECK(solve.columns == row.Int("columns") && solve.rows == row.Int("rows"), "the size is as stored");
    FUZZ_CHECK(solve.tileMode == row.Int("tileMode"), "the mode is as stored");
    FUZZ_CHECK(solve.tileSlides == row.Int("tileSlides") && solve.lineMoves == row.Int("lineMoves"),
               "the counts are as stored");
    FUZZ_CHECK(solve.timeMs == row.Int("timeMs") && solve.timeMs >= 0, "the time is as stored");
    FUZZ_CHECK(tessaly::SolveHistory::FromRow(tessaly::SolveHistory::ToRow(solve)) == solve,
               "a solve read back is written and read again unchanged");
    for (const tessaly::TimedMove& move : solve.moves) {
        FUZZ_CHECK(move.cell.x >= 0 && move.cell.y >= 0 && move.cell.x < solve.columns && move.cell.y < solve.rows,
                   "every move is on the solve's own board");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tessaly-fuzz-solves-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "prefs.sqlite";
    const std::size_t written = WriteFile(file, data, size);

    engine::Log log;
    log.SetEcho(false);
    tessaly::SolveRecord win;
    win.finishedAtMs = 1798934400000;
    win.kind = "level";
    win.columns = 3;
    win.rows = 3;
    win.level = "1:0";
    win.timeMs = 4000;
    win.tileSlides = 1;
    win.lineMoves = 1;
    win.startBoard = "3x3:1,2,3/4,5,6/7,0,8";
    win.moves = {{{2, 2}, 4000}};
    {
        engine::SqlitePreferenceStore store(file, log);
        FUZZ_CHECK(store.IsSaving(), "a file of the game's own shape is used");
        const std::vector<engine::TableRow> rows = store.Rows(tessaly::SolveHistory::kTable);
        FUZZ_CHECK(rows.size() == written, "every stored row is read back");
        tessaly::SolveHistory history(store);
        std::size_t readable = 0;
        for (const engine::TableRow& row : rows) {
            if (const auto solve = tessaly::SolveHistory::FromRow(row)) {
                CheckReadAsStored(*solve, row);
                ++readable;
            }
        }
        FUZZ_CHECK(history.All().size() == readable, "the history keeps exactly the rows it can read");
        engine::PreferenceTransaction saveWin(store);
        store.SetInt("prefKeyHighestLevelMode1", 1);
        history.Add(win);
    }
    engine::SqlitePreferenceStore reopened(file, log);
    const std::vector<engine::TableRow> rows = reopened.Rows(tessaly::SolveHistory::kTable);
    FUZZ_CHECK(rows.size() == written + 1, "the win's row is added after the stored ones");
    FUZZ_CHECK(tessaly::SolveHistory::FromRow(rows.back()) == win, "the win's row reads back whole");
    FUZZ_CHECK(reopened.GetInt("prefKeyHighestLevelMode1") == 1, "the win's key is saved with its row");
    std::filesystem::remove_all(folder);
    return 0;
}
