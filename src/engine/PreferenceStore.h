#pragma once
// The persistent key-value store of the player's progress and settings:
// integers and texts under text keys.

#include <map>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// One stored value, as listed by PreferenceStore::Entries.
struct PreferenceEntry {
    std::string key;
    bool isText = false;
    long long intValue = 0;  // meaningful when !isText
    std::string textValue;   // meaningful when isText

    bool operator==(const PreferenceEntry&) const = default;
};

// One row of a history table (every solve, say): its columns by name, each an
// integer or a text. Rows are only ever appended, never changed.
struct TableRow {
    std::map<std::string, std::variant<long long, std::string>> columns;

    // The column's integer, or the fallback when it is missing or a text.
    long long Int(const std::string& column, long long fallback = 0) const;
    // The column's text, or "" when it is missing or an integer.
    std::string Text(const std::string& column) const;
    bool operator==(const TableRow&) const = default;
};

// A key holds either an integer or a text; writing one kind replaces the other.
// Reading a key as the kind it does not hold gives the default, as does a
// missing key.
class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    virtual bool HasKey(const std::string& key) const = 0;
    virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    // Removing a key that is not there does nothing.
    virtual void DeleteKey(const std::string& key) = 0;
    // Every entry, sorted by key.
    virtual std::vector<PreferenceEntry> Entries() const = 0;

    // Histories beside the keys: a row appended to the named table (made on first
    // use), saved in the same transactions as the keys, so that a win and its
    // row are stored together or not at all.
    virtual void AppendRow(const std::string& table, const TableRow& row) = 0;
    // Every row of the table, oldest first; none for a table never written.
    virtual std::vector<TableRow> Rows(const std::string& table) const = 0;

    // The writes made between BeginGroup and its EndGroup are saved together,
    // all or none, when the outermost group ends; reads see them at once.
    // Use PreferenceTransaction rather than calling these by hand.
    virtual void BeginGroup() {}
    virtual void EndGroup() {}
    // Saves writes that a busy store had to put off, in their order; called once a frame.
    virtual void RetryDeferredWrites() {}
    // Whether changes last beyond this run; a store that falls back to memory says no.
    virtual bool IsSaving() const { return true; }
};

// Saves every preference written while it lives as one transaction: one
// event (a won level, a finished board) is stored whole or not at all.
// Transactions nest; the outermost one saves.
//
//     {
//         engine::PreferenceTransaction saveWin(store);
//         store.SetString("prefKeyUserData", records);
//         store.SetInt("prefKeyHighestLevelMode1", 4);
//     }  // both reach the file here, together
class PreferenceTransaction {
public:
    explicit PreferenceTransaction(PreferenceStore& store) : store_(store) { store_.BeginGroup(); }
    ~PreferenceTransaction() { store_.EndGroup(); }

    PreferenceTransaction(const PreferenceTransaction&) = delete;
    PreferenceTransaction& operator=(const PreferenceTransaction&) = delete;

private:
    PreferenceStore& store_;
};

}  // namespace engine
