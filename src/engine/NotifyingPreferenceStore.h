#pragma once
// A preference store that tells someone after every change it passes on, so a
// platform whose files live in memory (a browser page) can copy them to
// lasting storage at once. Changes grouped in a PreferenceTransaction reach
// the store as that group, and are told of once, when the group is saved.

#include <functional>
#include <memory>

#include "engine/PreferenceStore.h"

namespace engine {

class NotifyingPreferenceStore final : public PreferenceStore {
public:
    NotifyingPreferenceStore(std::unique_ptr<PreferenceStore> store, std::function<void()> afterWrite)
        : store_(std::move(store)), afterWrite_(std::move(afterWrite)) {}

    bool HasKey(const std::string& key) const override { return store_->HasKey(key); }
    int GetInt(const std::string& key, int defaultValue = 0) const override {
        return store_->GetInt(key, defaultValue);
    }
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override {
        return store_->GetString(key, defaultValue);
    }
    void SetInt(const std::string& key, int value) override {
        store_->SetInt(key, value);
        Written();
    }
    void SetString(const std::string& key, const std::string& value) override {
        store_->SetString(key, value);
        Written();
    }
    void DeleteKey(const std::string& key) override {
        store_->DeleteKey(key);
        Written();
    }
    std::vector<PreferenceEntry> Entries() const override { return store_->Entries(); }
    void AppendRow(const std::string& table, const TableRow& row) override {
        store_->AppendRow(table, row);
        Written();
    }
    std::vector<TableRow> Rows(const std::string& table) const override { return store_->Rows(table); }
    bool IsSaving() const override { return store_->IsSaving(); }
    void BeginGroup() override {
        ++groupDepth_;
        store_->BeginGroup();
    }
    void EndGroup() override {
        store_->EndGroup();
        if (groupDepth_ > 0 && --groupDepth_ == 0 && writtenInGroup_) {
            writtenInGroup_ = false;
            afterWrite_();
        }
    }
    void RetryDeferredWrites() override { store_->RetryDeferredWrites(); }

private:
    void Written() {
        if (groupDepth_ > 0) {
            writtenInGroup_ = true;
        } else {
            afterWrite_();
        }
    }

    std::unique_ptr<PreferenceStore> store_;
    std::function<void()> afterWrite_;
    int groupDepth_ = 0;
    bool writtenInGroup_ = false;
};

}  // namespace engine
