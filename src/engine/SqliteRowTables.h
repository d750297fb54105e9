#pragma once
// The history tables of the preferences file (every solve, say): one SQLite
// table per history, made from the first row written to it and widened when a
// later row brings a column it lacks, so that no value is ever dropped.

#include <sqlite3.h>

#include <string>
#include <string_view>

#include "engine/MemoryPreferenceStore.h"
#include "engine/PreferenceStore.h"

namespace engine {

// Table and column names go into SQL text, so only plain names are accepted:
// a letter, then letters, digits or underscores, 64 characters at most; and
// never a table of SQLite's own or the preferences' table. Each table has a
// column of its own, "_id", that no row can name: the rows' order.
namespace sqlite_rows {

// Whether `name` may name a history table, or one of its columns.
bool IsTableName(std::string_view name);
bool IsColumnName(std::string_view name);

// Why the row cannot be written to that table (a name refused, two columns that
// SQLite would take for one), or "" when it can.
std::string WhyNotWritable(const std::string& table, const TableRow& row);

// Writes the row at the end of its table, making the table or adding the
// columns it lacks first. Runs inside the caller's transaction, so a row and
// the table change it needed are saved together or not at all. Gives SQLite's
// result (SQLITE_DONE when it worked), with `error` saying why otherwise.
int Append(sqlite3* connection, const std::string& table, const TableRow& row, std::string& error);

// Reads every history table of the file into `into`, each in the order its
// rows were written. Tables that are not histories of ours are left out. Gives
// SQLite's result (SQLITE_OK when it worked); `oddValues` counts values of a
// kind the game never writes (a real, a blob), which are read as text.
int LoadAll(sqlite3* connection, MemoryPreferenceStore& into, int& oddValues, std::string& error);

}  // namespace sqlite_rows

}  // namespace engine
