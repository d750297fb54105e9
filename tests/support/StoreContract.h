#pragma once
// A fixture for what every preference store promises, run on each kind of
// store: in memory, and in an SQLite file of a fresh folder. A working store
// logs nothing.

#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

#include "engine/Log.h"
#include "engine/MemoryPreferenceStore.h"
#include "engine/SqlitePreferenceStore.h"
#include "support/TemporaryFolder.h"

namespace test_support {

template <class Store>
class StoreContract : public ::testing::Test {
protected:
    StoreContract() { log_.SetEcho(false); }
    void TearDown() override { EXPECT_EQ(log_.Entries().size(), 0u) << "a working store logs nothing"; }

    static std::unique_ptr<engine::PreferenceStore> MakeStore(const TemporaryFolder& folder, engine::Log& log) {
        if constexpr (std::is_same_v<Store, engine::SqlitePreferenceStore>) {
            return std::make_unique<engine::SqlitePreferenceStore>(folder / "preferences.db", log);
        } else {
            return std::make_unique<Store>();
        }
    }

    engine::Log log_;
    TemporaryFolder folder_;
    std::unique_ptr<engine::PreferenceStore> store_ = MakeStore(folder_, log_);
};

// Each store kind the contract tests run on.
using StoreKinds = ::testing::Types<engine::MemoryPreferenceStore, engine::SqlitePreferenceStore>;

}  // namespace test_support
