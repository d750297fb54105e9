/*
 * Keeps histories as tables of an SQLite file: rows are appended one at a time and read back whole
 * into a memory store. Writing checks the names, makes or widens the table, then inserts the row
 * with its values bound. Reading lists the file's tables, leaves out those that fail the name or
 * "_id" test and copies the rest row by row. Names are joined into the SQL text, so the name check
 * has to come before any quoting. Nothing is kept between calls: the caller owns the connection,
 * and failures come back as an SQLite code with a message.
 */
#include "engine/SqliteRowTables.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <vector>

#include "engine/SqliteStatement.h"

namespace engine::sqlite_rows {

namespace {

using sqlite::BindText;
using sqlite::ColumnText;
using sqlite::Prepare;
using sqlite::Statement;

// The column every history table keeps for the order of its rows.
constexpr const char* ORDER_COLUMN = "_id";
constexpr std::size_t MAX_NAME_LENGTH = 64;

// The empty test comes first, so name[0] exists when it is read. The leading letter is what keeps
// rows from naming "_id": "moves_2" passes, "_id" and "2nd" do not. The casts matter because the
// character tests are undefined for negative char values.
bool IsPlainName(std::string_view name) {
    return !name.empty() && name.size() <= MAX_NAME_LENGTH && std::isalpha(static_cast<unsigned char>(name[0])) &&
           std::all_of(name.begin(), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// SQLite compares names without regard to ASCII case.
std::string Folded(std::string_view name) {
    std::string folded(name);
    std::transform(folded.begin(), folded.end(), folded.begin(),
                   [](char c) { return std::tolower(static_cast<unsigned char>(c)); });
    return folded;
}

// The connection's last error, in `error` and as its code.
int Failed(sqlite3* connection, std::string& error) {
    // The message belongs to the connection and the next SQLite call on it may replace it, so it
    // is copied here, before the caller's statement is finalized.
    error = sqlite3_errmsg(connection);
    return sqlite3_extended_errcode(connection);
}

// A checked name, quoted for SQL text.
std::string Quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

// Used when a column is made, so the first row that brings a column settles its declared type;
// later rows do not change it.
const char* DeclaredType(const std::variant<long long, std::string>& value) {
    return std::holds_alternative<long long>(value) ? "INTEGER" : "TEXT";
}

// The columns the file's table has, folded; none when there is no such table.
int ColumnsOf(sqlite3* connection, const std::string& table, std::set<std::string>& columns, std::string& error) {
    Statement select = Prepare(connection, "SELECT name FROM pragma_table_info(?1)");
    if (!select) {
        return Failed(connection, error);
    }
    BindText(select.get(), 1, table);
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(select.get())) == SQLITE_ROW) columns.insert(Folded(ColumnText(select.get(), 0)));
    // The loop also ends on an error. Without this test a half-read list would pass for the full
    // one, and MakeRoomFor could try to add a column that is already there.
    if (step != SQLITE_DONE) {
        return Failed(connection, error);
    }
    return SQLITE_OK;
}

int Run(sqlite3* connection, const std::string& sql, std::string& error) {
    if (sqlite3_exec(connection, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) return SQLITE_OK;
    return Failed(connection, error);
}

// Makes the table for the row, or adds the columns of the row that the table lacks.
int MakeRoomFor(sqlite3* connection, const std::string& table, const TableRow& row, std::string& error) {
    std::set<std::string> existing;
    if (const int result = ColumnsOf(connection, table, existing, error); result != SQLITE_OK) return result;
    if (existing.empty()) {
        // An INTEGER PRIMARY KEY is SQLite's own row number, filled in on inserts that leave it
        // out, normally as one more than the largest so far; that gives the order of the rows. A
        // first row with level "1a" and moves 12 makes the columns "_id" INTEGER PRIMARY KEY,
        // "level" TEXT and "moves" INTEGER.
        std::string sql = "CREATE TABLE " + Quoted(table) + " (" + Quoted(ORDER_COLUMN) + " INTEGER PRIMARY KEY";
        for (const auto& [column, value] : row.columns) sql += ", " + Quoted(column) + " " + DeclaredType(value);
        return Run(connection, sql + ")", error);
    }
    // A table without the order column was not made here, so it is left untouched and the write
    // refused; LoadAll skips such tables by the same test.
    if (!existing.contains(ORDER_COLUMN)) {
        error = "the file's table \"" + table + "\" is not one of the game's histories";
        return SQLITE_ERROR;
    }
    for (const auto& [column, value] : row.columns) {
        // The set holds folded names, so the row's name is folded too: "Moves" finds an existing
        // "moves", where ALTER TABLE would fail on a duplicate column.
        if (existing.contains(Folded(column))) continue;
        // A column a later version of the game added: older rows read it as missing.
        const std::string sql =
            "ALTER TABLE " + Quoted(table) + " ADD COLUMN " + Quoted(column) + " " + DeclaredType(value);
        if (const int result = Run(connection, sql, error); result != SQLITE_OK) return result;
    }
    return SQLITE_OK;
}

// Reads one history table, oldest row first.
int LoadTable(sqlite3* connection, const std::string& table, MemoryPreferenceStore& into, int& oddValues,
              std::string& error) {
    // Quoted escapes nothing, so the table name must have passed IsTableName, as LoadAll sees to.
    Statement select = Prepare(connection, "SELECT * FROM " + Quoted(table) + " ORDER BY " + Quoted(ORDER_COLUMN));
    if (!select) {
        return Failed(connection, error);
    }
    const int columnCount = sqlite3_column_count(select.get());
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(select.get())) == SQLITE_ROW) {
        TableRow row;
        for (int column = 0; column < columnCount; ++column) {
            const std::string name = sqlite3_column_name(select.get(), column);
            // The row number is not part of the row; its order lives on in the order of the
            // AppendRow calls.
            if (Folded(name) == ORDER_COLUMN) continue;
            switch (sqlite3_column_type(select.get(), column)) {
                case SQLITE_NULL: break;  // a column added after this row was written
                case SQLITE_INTEGER: row.columns[name] = sqlite3_column_int64(select.get(), column); break;
                case SQLITE_TEXT: row.columns[name] = ColumnText(select.get(), column); break;
                default:
                    // SQLite turns the value into text on reading, so a real 1.5 arrives as "1.5";
                    // the count lets the caller know.
                    ++oddValues;
                    row.columns[name] = ColumnText(select.get(), column);
                    break;
            }
        }
        into.AppendRow(table, row);
    }
    if (step != SQLITE_DONE) {
        return Failed(connection, error);
    }
    return SQLITE_OK;
}

}  // namespace

// The reserved names are compared folded, so "Preferences" and "SQLite_x" are refused as well.
bool IsTableName(std::string_view name) {
    const std::string folded = Folded(name);
    return IsPlainName(name) && folded != "preferences" && !folded.starts_with("sqlite");
}

bool IsColumnName(std::string_view name) { return IsPlainName(name); }

std::string WhyNotWritable(const std::string& table, const TableRow& row) {
    if (!IsTableName(table)) return "\"" + table + "\" cannot name a table";
    std::set<std::string> folded;
    for (const auto& [column, value] : row.columns) {
        if (!IsColumnName(column)) return "\"" + column + "\" cannot name a column";
        // The insert fails when the folded name is already there: "Moves" and "moves" are one
        // column to SQLite.
        if (!folded.insert(Folded(column)).second) return "two columns are both named \"" + Folded(column) + "\"";
    }
    return {};
}

int Append(sqlite3* connection, const std::string& table, const TableRow& row, std::string& error) {
    // Checked before any SQL is built, so a refused row changes nothing in the file.
    if (std::string why = WhyNotWritable(table, row); !why.empty()) {
        error = std::move(why);
        return SQLITE_MISUSE;
    }
    if (const int result = MakeRoomFor(connection, table, row, error); result != SQLITE_OK) return result;

    std::string sql = "INSERT INTO " + Quoted(table);
    // SQLite accepts no empty column list, so a row without values needs this form; it still takes
    // its place in the order.
    if (row.columns.empty()) {
        sql += " DEFAULT VALUES";
    } else {
        std::string names;
        std::string places;
        for (const auto& [column, value] : row.columns) {
            names += (names.empty() ? "" : ", ") + Quoted(column);
            places += places.empty() ? "?" : ", ?";
        }
        sql += " (" + names + ") VALUES (" + places + ")";
    }
    Statement insert = Prepare(connection, sql);
    if (!insert) {
        return Failed(connection, error);
    }
    // SQLite numbers parameters from 1. This loop walks the columns in the same order as the one
    // that built the names, which is what pairs each value with its column.
    int index = 1;
    for (const auto& [column, value] : row.columns) {
        if (const long long* number = std::get_if<long long>(&value)) {
            sqlite3_bind_int64(insert.get(), index++, *number);
        } else {
            // The text is bound without a copy; the row outlives the statement, so it stays
            // readable through the step.
            BindText(insert.get(), index++, std::get<std::string>(value));
        }
    }
    // A finished insert reports SQLITE_DONE, not SQLITE_OK, and callers must compare with that.
    return sqlite3_step(insert.get()) == SQLITE_DONE ? SQLITE_DONE : Failed(connection, error);
}

int LoadAll(sqlite3* connection, MemoryPreferenceStore& into, int& oddValues, std::string& error) {
    // The names are gathered first, and the block below finalizes its statement before any history
    // is read.
    std::vector<std::string> tables;
    {
        Statement select = Prepare(connection, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
        if (!select) {
            return Failed(connection, error);
        }
        int step = SQLITE_ROW;
        while ((step = sqlite3_step(select.get())) == SQLITE_ROW) tables.push_back(ColumnText(select.get(), 0));
        if (step != SQLITE_DONE) {
            return Failed(connection, error);
        }
    }
    for (const std::string& table : tables) {
        if (!IsTableName(table)) continue;
        std::set<std::string> columns;
        if (const int result = ColumnsOf(connection, table, columns, error); result != SQLITE_OK) return result;
        if (!columns.contains(ORDER_COLUMN)) continue;
        // An error ends the load at once, but rows already handed to the memory store stay there.
        if (const int result = LoadTable(connection, table, into, oddValues, error); result != SQLITE_OK) {
            return result;
        }
    }
    return SQLITE_OK;
}

}  // namespace engine::sqlite_rows
