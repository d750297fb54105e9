// The progress store on an in-memory preference store: keys, the merge rule,
// the run of solved levels, the switches and unreadable saved text.

#include <gtest/gtest.h>

#include <climits>

#include "engine/Engine.h"
#include "engine/JsonMapper.h"
#include "engine/MemoryPreferenceStore.h"
#include "levels/PlayerData.h"

using tessaly::PlayerData;

namespace {

// Each test begins with an empty store and one started run. Open replaces both engine_ and data_,
// so a PlayerData or record pointer taken before Open or Restart must not be used after it.
class PlayerDataTest : public ::testing::Test {
protected:
    void SetUp() override { Open(std::make_unique<engine::MemoryPreferenceStore>()); }

    // A new run of the app over the given stored preferences.
    void Open(std::unique_ptr<engine::PreferenceStore> preferences) {
        // The old engine has to go before the new one is built; otherwise both would be alive
        // while the new one is constructed, and Instance() takes no argument that says which is
        // meant.
        engine_.reset();
        engine::EngineParts parts;
        parts.preferences = std::move(preferences);
        parts.echoLog = false;
        engine_ = std::make_unique<engine::Engine>(std::move(parts));
        data_ = PlayerData::Instance();
        // A failed ASSERT leaves only this function, not the calling test. It is here to keep
        // InitData from being called through a null pointer.
        ASSERT_NE(data_, nullptr);
        data_->InitData();
    }
    engine::PreferenceStore& Store() { return engine_->Preferences(); }
    // Carries the stored entries over into a fresh run.
    void Restart() {
        // The entries are copied out first because Open destroys the engine that holds the store
        // they come from. Each keeps its kind, text or number, since the loader treats a number
        // stored as text differently.
        auto copy = std::make_unique<engine::MemoryPreferenceStore>();
        for (const engine::PreferenceEntry& entry : Store().Entries()) {
            entry.isText ? copy->SetString(entry.key, entry.textValue)
                         : copy->SetInt(entry.key, static_cast<int>(entry.intValue));
        }
        Open(std::move(copy));
    }

    std::unique_ptr<engine::Engine> engine_;
    // Not owned: the object belongs to engine_ and is valid only as long as that engine keeps it.
    PlayerData* data_ = nullptr;
};

// The value -1 means that no level is solved yet, as 0 is a real level id. The reads pass 0 as
// their default, so a key that was never written would fail the check instead of passing by
// chance.
TEST_F(PlayerDataTest, AFirstRunStoresEmptyProgress) {
    EXPECT_EQ(Store().GetInt("prefKeyHighestLevelMode1", 0), -1);
    EXPECT_EQ(Store().GetInt("prefKeyHighestLevelMode2", 0), -1);
    EXPECT_EQ(Store().GetInt("prefKeyHighestLevelMode3", 0), -1);
    EXPECT_EQ(Store().GetString("prefKeyUserData"),
              R"({"mode1CompletedLevels":[],"mode2CompletedLevels":[],"mode3CompletedLevels":[]})");
    EXPECT_TRUE(PlayerData::IsFirstTimeOpenApp());
    PlayerData::SetFirstTimeOpenApp();
    EXPECT_FALSE(PlayerData::IsFirstTimeOpenApp());
}

// Time and moves are merged field by field, each keeping its lower value. Wins of 95.2 s in 40
// moves and 80.0 s in 55 moves give 80.0 s and 40 moves, a pair that no single win achieved.
TEST_F(PlayerDataTest, BestTimeAndBestMovesAreKeptSeparately) {
    data_->UpdateUserData(1, 0, 95.2f, 40);
    data_->UpdateUserData(1, 0, 80.0f, 55);
    const auto* record = data_->GetLevelSaveData(1, 0);
    ASSERT_NE(record, nullptr);
    EXPECT_FLOAT_EQ(record->recordTime, 80.0f);
    EXPECT_EQ(record->recordMoves, 40);
    EXPECT_EQ(Store().GetString("prefKeyUserData"),
              R"({"mode1CompletedLevels":[{"id":0,"recordTime":80.0,"recordMoves":40,"isUnlocked":true}],)"
              R"("mode2CompletedLevels":[],"mode3CompletedLevels":[]})");
}

TEST_F(PlayerDataTest, TheBestTimeIsTheFasterOfTwoWinsInEitherOrderAndAfterARestart) {
    struct Case {
        float first, second, best;
    };
    int id = 0;
    // Every pair gets its own level id, so the best of one case can't influence the next. The
    // equal pair checks that a tie changes nothing.
    for (const Case& c : {Case{95.2f, 80.0f, 80.0f}, Case{60.0f, 75.5f, 60.0f}, Case{42.0f, 42.0f, 42.0f}}) {
        data_->UpdateUserData(1, id, c.first, 30);
        data_->UpdateUserData(1, id, c.second, 30);
        ASSERT_NE(data_->GetLevelSaveData(1, id), nullptr);
        EXPECT_FLOAT_EQ(data_->GetLevelSaveData(1, id)->recordTime, c.best) << c.first << " then " << c.second;
        ++id;
    }
    // What is stored is the faster too: a new run reads the same bests.
    Restart();
    EXPECT_FLOAT_EQ(data_->GetLevelSaveData(1, 0)->recordTime, 80.0f);
    EXPECT_FLOAT_EQ(data_->GetLevelSaveData(1, 1)->recordTime, 60.0f);
    // A slower win after the restart still loses to the stored best.
    data_->UpdateUserData(1, 1, 61.0f, 30);
    EXPECT_FLOAT_EQ(data_->GetLevelSaveData(1, 1)->recordTime, 60.0f);
}

// A skip is recorded as time 0 and moves 0, where 0 stands for no result. A plain minimum would
// let it beat every real win, so 0 must give way to 50 s and 30 moves when they arrive and must
// not replace them when the level is skipped again.
TEST_F(PlayerDataTest, ASkipNeverSpoilsARecordAndASkippedLevelStaysUnsolved) {
    data_->UpdateUserData(2, 4, 0.0f, 0);
    ASSERT_NE(data_->GetLevelSaveData(2, 4), nullptr);
    EXPECT_EQ(data_->GetLevelSaveData(2, 4)->recordTime, 0.0f);
    data_->UpdateUserData(2, 4, 50.0f, 30);
    EXPECT_FLOAT_EQ(data_->GetLevelSaveData(2, 4)->recordTime, 50.0f);
    EXPECT_EQ(data_->GetLevelSaveData(2, 4)->recordMoves, 30);
    data_->UpdateUserData(2, 4, 0.0f, 0);
    EXPECT_FLOAT_EQ(data_->GetLevelSaveData(2, 4)->recordTime, 50.0f);
    EXPECT_EQ(data_->GetLevelSaveData(2, 4)->recordMoves, 30);
}

TEST_F(PlayerDataTest, TheRunOfSolvedLevelsStopsAtTheFirstLevelWithoutATime) {
    data_->UpdateUserData(3, 0, 10.0f, 5);
    data_->UpdateUserData(3, 1, 10.0f, 5);
    data_->UpdateUserData(3, 3, 10.0f, 5);
    // Level 2 now has a record but no time, so the run 0, 1 ends there although level 3 is solved.
    // Once level 2 gets its 12 seconds, the highest id jumps from 1 straight to 3.
    data_->UnlockLevel(3, 2);
    EXPECT_EQ(data_->HighestLevelMode3ID(), 1);
    EXPECT_EQ(Store().GetInt("prefKeyHighestLevelMode3", 0), 1);
    data_->UpdateUserData(3, 2, 12.0f, 9);
    EXPECT_EQ(data_->HighestLevelMode3ID(), 3);
    EXPECT_EQ(data_->HighestLevelMode1ID(), -1) << "other modes are untouched";
}

// The run is counted from level 0 through the records, not raised by one per win. With 2 and 1
// solved it is still -1, and solving 0 joins all three at once.
TEST_F(PlayerDataTest, TheRunIsFoundWhateverOrderTheRecordsWereMadeIn) {
    data_->UpdateUserData(1, 2, 10.0f, 5);
    data_->UpdateUserData(1, 1, 10.0f, 5);
    EXPECT_EQ(data_->HighestLevelMode1ID(), -1);
    data_->UpdateUserData(1, 0, 10.0f, 5);
    EXPECT_EQ(data_->HighestLevelMode1ID(), 2);
}

TEST_F(PlayerDataTest, UnlockingALevelWithARecordChangesAndWritesNothing) {
    data_->UpdateUserData(1, 0, 30.0f, 12);
    const std::string before = Store().GetString("prefKeyUserData");
    // The marker is put into the store behind the back of PlayerData, which still holds its
    // progress in memory. Any save during UnlockLevel would overwrite it, even one that wrote the
    // same progress again.
    Store().SetString("prefKeyUserData", "sentinel");
    data_->UnlockLevel(1, 0);
    EXPECT_EQ(Store().GetString("prefKeyUserData"), "sentinel");
    Store().SetString("prefKeyUserData", before);
    data_->UnlockLevel(1, 1);
    ASSERT_NE(data_->GetLevelSaveData(1, 1), nullptr);
    EXPECT_TRUE(data_->GetLevelSaveData(1, 1)->isUnlocked);
    // An unlocked level gets a record whose time is 0, so it doesn't extend the run of solved
    // levels.
    EXPECT_EQ(data_->GetLevelSaveData(1, 1)->recordTime, 0.0f);
}

// Unlocked, solved and skipped levels each count once, giving 3. A mode outside 1 to 3 is dropped
// without a record, and looking one up there gives null.
TEST_F(PlayerDataTest, ThePlayedCountCountsEveryRecordOfEveryMode) {
    data_->UnlockLevel(1, 0);
    data_->UpdateUserData(2, 0, 15.0f, 9);
    data_->UpdateUserData(3, 5, 0.0f, 0);
    data_->UpdateUserData(7, 0, 15.0f, 9);  // no such mode: not kept
    EXPECT_EQ(data_->GetLevelPlayedCount(), 3);
    EXPECT_EQ(data_->GetLevelSaveData(7, 0), nullptr);
}

// Times of 42.5 and 61.25 have exact binary forms, so the trip through JSON text can be compared
// for equality without a tolerance.
TEST_F(PlayerDataTest, ProgressSurvivesARestart) {
    data_->UpdateUserData(1, 0, 42.5f, 17);
    data_->UpdateUserData(1, 1, 61.25f, 33);
    Restart();
    EXPECT_EQ(data_->HighestLevelMode1ID(), 1);
    ASSERT_NE(data_->GetLevelSaveData(1, 1), nullptr);
    EXPECT_EQ(data_->GetLevelSaveData(1, 1)->recordTime, 61.25f);
    EXPECT_EQ(data_->GetLevelSaveData(1, 1)->recordMoves, 33);
}

TEST_F(PlayerDataTest, SwitchesReadOnAndAreStoredOnFirstRead) {
    EXPECT_FALSE(Store().HasKey("PrefKeyIsSfxOn"));
    EXPECT_EQ(data_->GetSound(), 1);
    // The default passed here is 0, so reading 1 proves that GetSound stored the switch and didn't
    // just return its own default.
    EXPECT_EQ(Store().GetInt("PrefKeyIsSfxOn", 0), 1);
    EXPECT_EQ(data_->GetMusic(), 1);
    EXPECT_EQ(Store().GetInt("PrefKeyIsMusicOn", 0), 1);
    data_->SetSound(0);
    EXPECT_EQ(data_->GetSound(), 0);
}

TEST_F(PlayerDataTest, RatingFlagAndCounter) {
    EXPECT_EQ(data_->GetValueRate(), 0);
    data_->SetValueRate();
    EXPECT_EQ(data_->GetValueRate(), 1);
    // The setter adds its argument to the stored counter: two calls with 1 give 2. The call with 5
    // is expected to leave 0, not 7.
    data_->SetCountLevelRate(1);
    data_->SetCountLevelRate(1);
    EXPECT_EQ(data_->GetCountLevelRate(), 2);
    data_->SetCountLevelRate(5);
    EXPECT_EQ(data_->GetCountLevelRate(), 0);
    EXPECT_TRUE(PlayerData::GetBool("missing", true));
    PlayerData::SetBool("flag", true);
    EXPECT_TRUE(PlayerData::GetBool("flag", false));
}

// The texts fail in different ways, among them broken JSON, an array where an object belongs, and
// 1e400, which is beyond the range of a double. The original must be saved unchanged under the
// backup key, because the next win writes new progress over the main one.
TEST_F(PlayerDataTest, UnreadableSavedProgressIsKeptAsideAndTheGameStartsAfresh) {
    const std::string cases[] = {"", "{not json", "[1,2,3]",
                                 R"({"mode1CompletedLevels":[{"id":0,"recordTime":1e400,"recordMoves":3}]})"};
    for (const std::string& stored : cases) {
        auto preferences = std::make_unique<engine::MemoryPreferenceStore>();
        preferences->SetString("prefKeyUserData", stored);
        Open(std::move(preferences));
        EXPECT_EQ(data_->GetLevelPlayedCount(), 0) << "for \"" << stored << "\"";
        // With "none" as the default, a backup that was never written can't pass for the stored
        // text.
        EXPECT_EQ(Store().GetString(PlayerData::kKeyUserDataBackup, "none"), stored);
        EXPECT_TRUE(engine_->GetLog().Contains(engine::LogLevel::Error, "prefKeyUserData"));
        data_->UpdateUserData(1, 0, 10.0f, 3);
        EXPECT_EQ(data_->GetLevelPlayedCount(), 1);
    }
}

// A bad field costs only that field: the record whose time is the word "fast" is still counted,
// and the absent third mode does no harm. The whole text is backed up all the same, since the next
// save would lose the part that wasn't understood.
TEST_F(PlayerDataTest, PartlyReadableProgressKeepsWhatCouldBeRead) {
    auto preferences = std::make_unique<engine::MemoryPreferenceStore>();
    preferences->SetString("prefKeyUserData",
                           R"({"mode1CompletedLevels":[{"id":0,"recordTime":"fast","recordMoves":12}],)"
                           R"("mode2CompletedLevels":[{"id":3,"recordTime":20.5,"recordMoves":8,"isUnlocked":true}]})");
    Open(std::move(preferences));
    EXPECT_EQ(data_->GetLevelPlayedCount(), 2);
    ASSERT_NE(data_->GetLevelSaveData(2, 3), nullptr);
    EXPECT_EQ(data_->GetLevelSaveData(2, 3)->recordTime, 20.5f);
    EXPECT_TRUE(Store().HasKey(PlayerData::kKeyUserDataBackup));
}

TEST_F(PlayerDataTest, TheInstanceIsGoneForTheRestOfTheRunOnceDestroyed) {
    engine::GameObject& object = data_->gameObject();
    EXPECT_EQ(object.Name(), "(singleton) PlayerData");
    EXPECT_TRUE(object.dontDestroyOnLoad);
    engine_->Destroy(object);
    // Instance() must not create a replacement once the object is destroyed, and asking twice
    // shows that the first call didn't trigger one. The state ends with the engine, as Open
    // expects an instance again in every new run.
    EXPECT_EQ(PlayerData::Instance(), nullptr);
    EXPECT_EQ(PlayerData::Instance(), nullptr);
}

}  // namespace

// The highest level is normally stored as a number; here it is found as text. The whole text must
// be a decimal int: "5.5" and " 5" are refused, not cut down to 5, and 99999999999 is above the
// int limit of 2147483647. A refused value becomes -1 because these stores hold no records to find
// a run from.
TEST_F(PlayerDataTest, AStoredHighestLevelInDecimalTextIsReadAsItsNumberAndAnythingElseIsKeptAside) {
    struct Case {
        std::string stored;
        int highest;
        bool keptAside;
    };
    const Case cases[] = {
        {"5", 5, false},  {"-1", -1, false}, {"0", 0, false},    {"5.5", -1, true},
        {" 5", -1, true}, {"", -1, true},    {"five", -1, true}, {"99999999999", -1, true},
    };
    // The backup key is the original key with the suffix added, so the refused text stays
    // available after the key itself is rewritten as a number.
    const std::string backup = std::string(PlayerData::kKeyHighestLevelMode2) + PlayerData::kBackupSuffix;
    for (const Case& c : cases) {
        SCOPED_TRACE("stored \"" + c.stored + "\"");
        auto preferences = std::make_unique<engine::MemoryPreferenceStore>();
        preferences->SetString(PlayerData::kKeyHighestLevelMode2, c.stored);
        Open(std::move(preferences));
        EXPECT_EQ(data_->HighestLevelMode2ID(), c.highest);
        // The default of -7 is no expected result, so a missing key shows up as a failure.
        EXPECT_EQ(Store().GetInt(PlayerData::kKeyHighestLevelMode2, -7), c.highest) << "written back as a number";
        EXPECT_EQ(Store().HasKey(backup), c.keptAside);
        if (c.keptAside) {
            EXPECT_EQ(Store().GetString(backup), c.stored);
        }
        EXPECT_EQ(engine_->GetLog().Count(engine::LogLevel::Error, PlayerData::kKeyHighestLevelMode2),
                  c.keptAside ? 1 : 0);
        // The first run replaced the text with a number, so the second has nothing left to
        // complain about.
        Restart();
        EXPECT_EQ(engine_->GetLog().Count(engine::LogLevel::Error, PlayerData::kKeyHighestLevelMode2), 0)
            << "logged once only";
    }
}

namespace {

// A number outside -1 to kLargestLevelId is treated more mildly than bad text: one warning, and
// the value is worked out again from the records. Levels 0 and 1 both have times here, so that
// gives 1. The row storing 0 shows that a value within range is not recalculated, since the
// records would have raised it to 1.
TEST_F(PlayerDataTest, AnOutOfRangeHighestIdIsRefusedWithOneLineAndFoundFromTheRecords) {
    const struct {
        int stored;
        int expected;
    } cases[] = {{INT_MAX, 1}, {tessaly::kLargestLevelId + 1, 1}, {-2, 1}, {INT_MIN, 1}, {1, 1}, {0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        auto preferences = std::make_unique<engine::MemoryPreferenceStore>();
        preferences->SetInt(PlayerData::kKeyHighestLevelMode1, c.stored);
        preferences->SetString(PlayerData::kKeyUserData,
                               R"({"mode1CompletedLevels":[{"id":0,"recordTime":5,"recordMoves":3,"isUnlocked":true},)"
                               R"({"id":1,"recordTime":7,"recordMoves":4,"isUnlocked":true}]})");
        Open(std::move(preferences));
        // A sane value is kept as stored; only a refused one is found again.
        EXPECT_EQ(data_->HighestLevelMode1ID(), c.expected);
        EXPECT_EQ(Store().GetInt(PlayerData::kKeyHighestLevelMode1), c.expected);
        // The bounds are spelled out again here so the test decides by itself which rows must log
        // a warning; both ends, -1 and kLargestLevelId, are allowed.
        const bool refused = c.stored < -1 || c.stored > tessaly::kLargestLevelId;
        EXPECT_EQ(engine_->GetLog().Count(engine::LogLevel::Warning, PlayerData::kKeyHighestLevelMode1),
                  refused ? 1 : 0);
    }
}

}  // namespace

namespace {

// Counts how many separate saves the writes would take: one per write made
// outside a transaction, one per outermost transaction that wrote anything.
class SaveCountingStore : public engine::MemoryPreferenceStore {
public:
    // The write goes to the base store first, so reads behave as usual and only the tally is
    // added.
    void SetInt(const std::string& key, int value) override {
        MemoryPreferenceStore::SetInt(key, value);
        Wrote();
    }
    void SetString(const std::string& key, const std::string& value) override {
        MemoryPreferenceStore::SetString(key, value);
        Wrote();
    }
    // Groups may nest; only the depth is tracked, so each BeginGroup needs its own EndGroup.
    void BeginGroup() override { ++depth_; }
    // Only the outermost end counts. With two groups open, the inner end takes the depth from 2 to
    // 1 and does nothing; the outer one reaches 0 and adds a single save if anything was written.
    // The mark is then cleared so that a later group without writes costs nothing.
    void EndGroup() override {
        if (--depth_ == 0 && groupWrote_) ++saves_;
        if (depth_ == 0) groupWrote_ = false;
    }
    int Saves() const { return saves_; }

private:
    // Inside a group a write only sets the mark, so ten writes there are still one save; outside,
    // each write counts at once. The void casts give both branches of the conditional the same
    // type.
    void Wrote() { depth_ > 0 ? void(groupWrote_ = true) : void(++saves_); }
    int depth_ = 0;
    bool groupWrote_ = false;
    int saves_ = 0;
};

TEST_F(PlayerDataTest, AWinAndAFirstRunAreEachSavedAsOneWhole) {
    auto preferences = std::make_unique<SaveCountingStore>();
    // The plain pointer is taken before ownership moves into the engine, and it stays valid only
    // until the next Open or Restart.
    SaveCountingStore* store = preferences.get();
    Open(std::move(preferences));
    // A first run writes three highest levels and the progress text. One save for all of them
    // means a run stopped midway can't leave only some of the keys behind.
    EXPECT_EQ(store->Saves(), 1) << "the first run's keys together";

    data_->UpdateUserData(1, 0, 12.5f, 30);
    EXPECT_EQ(data_->HighestLevelMode1ID(), 0);
    // The counter runs on from 1, so 2 means the win added exactly one save, although it changed
    // both the progress text and the highest level, which went from -1 to 0.
    EXPECT_EQ(store->Saves(), 2) << "the record and the highest level together";
}

}  // namespace
