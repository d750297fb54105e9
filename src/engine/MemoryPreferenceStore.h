#pragma once
// Preferences kept in memory only.

#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/PreferenceStore.h"

namespace engine {

// A preference store that forgets everything when destroyed: the store for
// tests and headless runs, and the working copy behind the SQLite store.
class MemoryPreferenceStore : public PreferenceStore {
public:
    bool HasKey(const std::string& key) const override;
    int GetInt(const std::string& key, int defaultValue = 0) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
    void SetInt(const std::string& key, int value) override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;
    std::vector<PreferenceEntry> Entries() const override;
    void AppendRow(const std::string& table, const TableRow& row) override { tables_[table].push_back(row); }
    std::vector<TableRow> Rows(const std::string& table) const override;
    // The tables that hold rows, sorted by name.
    std::vector<std::string> TableNames() const;

private:
    // std::map keeps the keys sorted, which is the order Entries promises.
    std::map<std::string, std::variant<int, std::string>> values_;
    std::map<std::string, std::vector<TableRow>> tables_;
};

}  // namespace engine
