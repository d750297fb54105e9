/*
 * Holds the player's records and the highest solved id of each mode in memory and writes each
 * change through to the preference store, the records as one JSON text and the ids under three
 * keys of their own. InitData has to run first: it reads the ids, then the records, and rebuilds
 * from the records those ids it refused. After a play, UpdateUserData changes the record, extends
 * the run of solved levels from it and saves both in one transaction. The switches and counters
 * have no copy in memory; their getters ask the store each time.
 */
#include "levels/PlayerData.h"

#include <algorithm>
#include <charconv>

#include "engine/JsonMapper.h"
#include "engine/PreferenceStore.h"

namespace tessaly {

// Looked up on each call and not checked for null, so even the static helpers need a current
// engine.
engine::PreferenceStore& PlayerData::Store() { return engine::Engine::Current()->Preferences(); }

void PlayerData::InitData() {
    // A first run, or a repair of damaged progress, is saved whole.
    engine::PreferenceTransaction saveTogether(Store());
    // The outcomes are only noted here, because a rebuild reads userData, which is not filled
    // until further down.
    const bool refused1 = !LoadStoredHighest(kKeyHighestLevelMode1, &PlayerData::SetHighestLevelMode1ID);
    const bool refused2 = !LoadStoredHighest(kKeyHighestLevelMode2, &PlayerData::SetHighestLevelMode2ID);
    const bool refused3 = !LoadStoredHighest(kKeyHighestLevelMode3, &PlayerData::SetHighestLevelMode3ID);
    if (HasKey(kKeyUserData)) {
        LoadUserData(GetString(kKeyUserData));
    } else {
        // Writing the empty records creates the key, so the next start takes the other branch.
        userData = UserData{};
        SaveUserData();
    }
    // A refused highest id is found again from the records themselves.
    if (refused1) UpdateHighestLevel(1);
    if (refused2) UpdateHighestLevel(2);
    if (refused3) UpdateHighestLevel(3);
}

bool PlayerData::LoadStoredHighest(const char* key, void (PlayerData::*set)(int)) {
    // The setter below also writes to the store: a number found as text is stored again as an
    // integer, and a refused value is replaced by -1, from which the rebuild starts at level 0.
    const int stored = ReadHighestLevel(key);
    // Only an edited or damaged store holds more; the level numbers shown must not overflow.
    const bool sane = stored >= -1 && stored <= kLargestLevelId;
    if (!sane) {
        engine::Engine::Current()->GetLog().Warning(
            std::string("The saved \"") + key + "\" holds " + std::to_string(stored) + ", outside -1 to " +
            std::to_string(kLargestLevelId) + "; it is found again from the records");
    }
    (this->*set)(sane ? stored : -1);
    return sane;
}

int PlayerData::ReadHighestLevel(const char* key) {
    constexpr int kNone = -1;
    if (!HasKey(key)) return kNone;
    // A key holds an integer or a text: only a text reads back the same under two different defaults.
    const std::string text = GetString(key, "a");
    // For an integer the two reads return their defaults, "a" and "b", and differ. A stored text
    // "a" reads as "a" both times and is still recognised as text.
    if (text != GetString(key, "b")) return GetInt(key, kNone);
    int value = kNone;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The whole text must be a number that fits an int: "12" gives 12, while "12x", an empty text
    // and "99999999999" go on to the backup. "-5" passes here and is left to the range check in
    // LoadStoredHighest.
    if (!text.empty() && error == std::errc{} && stop == end) return value;
    // Not a number: keep what was stored where it can be recovered, then start the run over.
    const std::string backup = std::string(key) + kBackupSuffix;
    engine::Engine::Current()->GetLog().Error(std::string("The highest level under \"") + key +
                                              "\" is not a number (\"" + text + "\"); a copy is kept under \"" +
                                              backup + "\"");
    SetString(backup, text);
    // This -1 is within the accepted range, so InitData starts no rebuild for it; the next
    // UpdateUserData in that mode walks the records again.
    return kNone;
}

void PlayerData::LoadUserData(const std::string& text) {
    UserData loaded;
    // The mapper's reports are gathered here, so that the player's log gets one line saying it all.
    engine::Log reasons;
    reasons.SetEcho(false);
    const bool readable = !text.empty() && engine::json::FromJsonText(text, loaded, reasons, kKeyUserData);
    if (readable) {
        userData = std::move(loaded);
        // Keeps the text exactly as it was read instead of writing it anew from userData.
        SetUserLevelData(text);
        return;
    }
    // front() relies on the mapper having reported at least one problem whenever it refuses a text
    // that is not empty.
    std::string why = text.empty() ? "it is empty" : reasons.Entries().front().text;
    if (reasons.Entries().size() > 1) why += "; and " + std::to_string(reasons.Entries().size() - 1) + " more";
    // Keep the player's text where it can still be recovered, then carry on with what could be read.
    engine::Engine::Current()->GetLog().Error(std::string("The saved progress under \"") + kKeyUserData +
                                              "\" could not be read in full (" + why + "); a copy is kept under \"" +
                                              kKeyUserDataBackup + "\"");
    // The copy must come before SaveUserData, which overwrites the text under the original key.
    SetString(kKeyUserDataBackup, text);
    userData = std::move(loaded);
    SaveUserData();
}

void PlayerData::SaveUserData() { SetUserLevelData(engine::json::ToJsonText(userData)); }

void PlayerData::SetUserLevelData(const std::string& text) {
    strUserLevelData = text;
    SetString(kKeyUserData, text);
}

// The setters keep field and store in step but check no range; that is done in LoadStoredHighest.
void PlayerData::SetHighestLevelMode1ID(int id) {
    highestLevelMode1ID = id;
    SetInt(kKeyHighestLevelMode1, id);
}

void PlayerData::SetHighestLevelMode2ID(int id) {
    highestLevelMode2ID = id;
    SetInt(kKeyHighestLevelMode2, id);
}

void PlayerData::SetHighestLevelMode3ID(int id) {
    highestLevelMode3ID = id;
    SetInt(kKeyHighestLevelMode3, id);
}

void PlayerData::UpdateUserData(int mode, int levelID, float time, int moves) {
    // The record and the run of solved levels it may extend are saved together, or neither is.
    engine::PreferenceTransaction saveTogether(Store());
    if (LevelSaveData* record = GetLevelSaveData(mode, levelID)) {
        // Zero stands for "no result yet": it never replaces a real value, and any value replaces
        // it. Time and moves are judged apart, so 30 seconds with 40 moves followed by 25 seconds
        // with 50 moves leaves 25 and 40, a pair that no single play reached.
        if ((time != 0.0f && time < record->recordTime) || record->recordTime == 0.0f) record->recordTime = time;
        if ((moves != 0 && moves < record->recordMoves) || record->recordMoves == 0) record->recordMoves = moves;
    } else if (std::vector<LevelSaveData>* list = userData.ListOfMode(mode)) {
        list->push_back({levelID, time, moves, true});
    }
    // Has to follow the change above, since the run is extended only over records that already
    // hold a time.
    UpdateHighestLevel(mode);
    SaveUserData();
}

void PlayerData::UnlockLevel(int mode, int levelID) {
    if (GetLevelSaveData(mode, levelID)) return;
    std::vector<LevelSaveData>* list = userData.ListOfMode(mode);
    if (!list) return;
    // The time of 0 marks the level as open but unsolved, so it does not extend the run in
    // GetHighestLevelPlayed.
    list->push_back({levelID, 0.0f, 0, true});
    SaveUserData();
}

// The search starts from the id already held, so this can raise it or leave it, but not lower it.
// Other modes are ignored.
void PlayerData::UpdateHighestLevel(int mode) {
    switch (mode) {
        case 1: SetHighestLevelMode1ID(GetHighestLevelPlayed(1)); break;
        case 2: SetHighestLevelMode2ID(GetHighestLevelPlayed(2)); break;
        case 3: SetHighestLevelMode3ID(GetHighestLevelPlayed(3)); break;
        default: break;
    }
}

int PlayerData::StoredHighest(int mode) const {
    switch (mode) {
        case 1: return highestLevelMode1ID;
        case 2: return highestLevelMode2ID;
        case 3: return highestLevelMode3ID;
        default: return 0;
    }
}

int PlayerData::GetHighestLevelPlayed(int mode) const {
    int highest = StoredHighest(mode);
    const std::vector<LevelSaveData>* list = userData.ListOfMode(mode);
    if (!list) return highest;
    // A copy is sorted, so the saved order and pointers from GetLevelSaveData stay as they are.
    std::vector<LevelSaveData> sorted = *list;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const LevelSaveData& a, const LevelSaveData& b) { return a.CompareTo(b) < 0; });
    for (const LevelSaveData& record : sorted) {
        // One pass is enough only if the ids ascend. From highest 2, solved records 3 and 4 raise
        // it to 4; if 5 is open with time 0 the run ends there, and a solved 6 is not 4 + 1. A
        // second record with the same id changes nothing.
        if (record.id == highest + 1 && record.recordTime != 0.0f) highest = record.id;
    }
    return highest;
}

// Returns the first match as a pointer into the list. Adding a record, as UnlockLevel and
// UpdateUserData do, can move the list and leave the pointer dangling.
LevelSaveData* PlayerData::GetLevelSaveData(int mode, int levelID) {
    std::vector<LevelSaveData>* list = userData.ListOfMode(mode);
    if (!list) return nullptr;
    auto found =
        std::find_if(list->begin(), list->end(), [levelID](const LevelSaveData& r) { return r.id == levelID; });
    return found == list->end() ? nullptr : &*found;
}

// Levels that were opened but not solved count too.
int PlayerData::GetLevelPlayedCount() const {
    return static_cast<int>(userData.mode1CompletedLevels.size() + userData.mode2CompletedLevels.size() +
                            userData.mode3CompletedLevels.size());
}

void PlayerData::SetSound(int value) { SetInt(kKeyIsSfxOn, value); }

int PlayerData::GetSound() const {
    // The first read stores 1, so sound starts switched on; GetInt alone would answer 0 for a
    // missing key. Despite being const, this getter can therefore write to the store.
    if (!HasKey(kKeyIsSfxOn)) SetInt(kKeyIsSfxOn, 1);
    return GetInt(kKeyIsSfxOn);
}

void PlayerData::SetMusic(int value) { SetInt(kKeyIsMusicOn, value); }

int PlayerData::GetMusic() const {
    // Music starts switched on in the same way as sound.
    if (!HasKey(kKeyIsMusicOn)) SetInt(kKeyIsMusicOn, 1);
    return GetInt(kKeyIsMusicOn);
}

void PlayerData::SetValueRate() { SetInt(kKeyRateGame, 1); }

int PlayerData::GetValueRate() const { return GetInt(kKeyRateGame, 0); }

void PlayerData::SetCountLevelRate(int value) {
    SetInt(kKeyCountLevelRate, value == 1 ? GetInt(kKeyCountLevelRate, 0) + 1 : 0);
}

int PlayerData::GetCountLevelRate() const { return GetInt(kKeyCountLevelRate, 0); }

void PlayerData::SetSlideAnimation(SlideAnimation animation) {
    SetInt(kKeySlideAnimation, static_cast<int>(animation));
}

SlideAnimation PlayerData::GetSlideAnimation() const {
    return SlideAnimationFromNumber(GetInt(kKeySlideAnimation, 0)).value_or(SlideAnimation::Smooth);
}

void PlayerData::SetHoverToSlide(bool on) { SetBool(kKeyHoverToSlide, on); }

bool PlayerData::GetHoverToSlide() const { return GetBool(kKeyHoverToSlide, false); }

// Asking changes nothing: the answer stays true until SetFirstTimeOpenApp is called.
bool PlayerData::IsFirstTimeOpenApp() { return GetInt(kKeyFirstTimeOpenApp, 0) == 0; }

void PlayerData::SetFirstTimeOpenApp() { SetInt(kKeyFirstTimeOpenApp, 1); }

bool PlayerData::HasKey(const std::string& key) { return Store().HasKey(key); }
void PlayerData::SetInt(const std::string& key, int value) { Store().SetInt(key, value); }
int PlayerData::GetInt(const std::string& key, int defaultValue) { return Store().GetInt(key, defaultValue); }
std::string PlayerData::GetString(const std::string& key, const std::string& defaultValue) {
    return Store().GetString(key, defaultValue);
}
void PlayerData::SetString(const std::string& key, const std::string& value) { Store().SetString(key, value); }
void PlayerData::RemoveKey(const std::string& key) { Store().DeleteKey(key); }
void PlayerData::SetBool(const std::string& key, bool value) { SetInt(key, value ? 1 : 0); }
bool PlayerData::GetBool(const std::string& key, bool defaultValue) {
    // Only a stored 1 reads as true, so 2 would be false. The default counts only while the key is
    // missing.
    return HasKey(key) ? GetInt(key) == 1 : defaultValue;
}

}  // namespace tessaly
