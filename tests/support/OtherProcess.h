#pragma once
// A second connection to an SQLite file, as another process would hold it:
// it runs SQL on the file and reads what the file itself holds, whatever a
// store keeps in memory.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

namespace test_support {

class OtherProcess {
public:
    explicit OtherProcess(const std::filesystem::path& file) { sqlite3_open(file.c_str(), &connection_); }
    ~OtherProcess() { sqlite3_close(connection_); }
    OtherProcess(const OtherProcess&) = delete;
    OtherProcess& operator=(const OtherProcess&) = delete;

    void Run(const std::string& sql) {
        EXPECT_EQ(sqlite3_exec(connection_, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(connection_);
    }
    // The stored value of a key as text, or "(none)".
    std::string Read(const std::string& key) {
        const std::vector<std::string> values = Query("SELECT value FROM preferences WHERE key = ?1", key);
        return values.empty() ? "(none)" : values.front();
    }
    // The first column of every row a query gives, as text ("NULL" for a null); nothing when it
    // cannot run (a table that is not there). `parameter`, when given, is bound as ?1.
    std::vector<std::string> Query(const std::string& sql, const std::string& parameter = {}) {
        sqlite3_stmt* statement = nullptr;
        std::vector<std::string> values;
        if (sqlite3_prepare_v2(connection_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) return values;
        if (!parameter.empty()) sqlite3_bind_text(statement, 1, parameter.c_str(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            values.push_back(text ? text : "NULL");
        }
        sqlite3_finalize(statement);
        return values;
    }

private:
    sqlite3* connection_ = nullptr;
};

}  // namespace test_support
