/*
 * Keeps preferences in memory as one map from key to a value that is either an int or text, beside
 * named tables of rows. Getters look the key up and check the kind held, falling back to the
 * default without converting. Listings are built as copies, so changing a returned vector leaves
 * the store alone.
 */
#include "engine/MemoryPreferenceStore.h"

namespace engine {

// True for either kind of value, so a getter of the other kind can still return its default.
bool MemoryPreferenceStore::HasKey(const std::string& key) const { return values_.contains(key); }

int MemoryPreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    // Null when the key holds text: after SetString("a", "3"), GetInt("a", 7) gives 7.
    const int* value = std::get_if<int>(&found->second);
    return value ? *value : defaultValue;
}

std::string MemoryPreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    const std::string* value = std::get_if<std::string>(&found->second);
    return value ? *value : defaultValue;
}

// Replaces the kind along with the value, so earlier text under the key is lost.
void MemoryPreferenceStore::SetInt(const std::string& key, int value) { values_.insert_or_assign(key, value); }

void MemoryPreferenceStore::SetString(const std::string& key, const std::string& value) {
    values_.insert_or_assign(key, value);
}

void MemoryPreferenceStore::DeleteKey(const std::string& key) { values_.erase(key); }

std::vector<PreferenceEntry> MemoryPreferenceStore::Entries() const {
    std::vector<PreferenceEntry> entries;
    entries.reserve(values_.size());
    for (const auto& [key, value] : values_) {
        if (const int* number = std::get_if<int>(&value)) {
            entries.push_back({.key = key, .isText = false, .intValue = *number, .textValue = {}});
        } else {
            // Whatever is not an int must be text here; std::get would throw on a third kind.
            entries.push_back({.key = key, .isText = true, .intValue = 0, .textValue = std::get<std::string>(value)});
        }
    }
    return entries;
}

// An unknown table and one without rows both give an empty vector.
std::vector<TableRow> MemoryPreferenceStore::Rows(const std::string& table) const {
    auto found = tables_.find(table);
    return found == tables_.end() ? std::vector<TableRow>{} : found->second;
}

std::vector<std::string> MemoryPreferenceStore::TableNames() const {
    std::vector<std::string> names;
    for (const auto& [name, rows] : tables_) names.push_back(name);
    return names;
}

long long TableRow::Int(const std::string& column, long long fallback) const {
    auto found = columns.find(column);
    if (found == columns.end()) return fallback;
    const long long* value = std::get_if<long long>(&found->second);
    return value ? *value : fallback;
}

// A missing column, a non-text one and empty text all look the same to the caller.
std::string TableRow::Text(const std::string& column) const {
    auto found = columns.find(column);
    if (found == columns.end()) return {};
    const std::string* value = std::get_if<std::string>(&found->second);
    return value ? *value : std::string{};
}

}  // namespace engine
