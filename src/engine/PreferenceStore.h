#pragma once
// The persistent key-value store of the player's progress and settings:
// integers and texts under text keys.

#include <string>
#include <vector>

namespace engine {

// One stored value, as listed by PreferenceStore::Entries.
struct PreferenceEntry {
    std::string key;
    bool isText = false;
    long long intValue = 0;   // meaningful when !isText
    std::string textValue;    // meaningful when isText

    bool operator==(const PreferenceEntry&) const = default;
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
};

}  // namespace engine
