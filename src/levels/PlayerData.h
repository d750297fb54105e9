#pragma once
// What the game remembers about the player between runs: the records of every
// opened or solved level, the run of solved levels per mode, the sound and
// music switches, the rating flags and whether the app was opened before.
// Every change is written through to the preference store at once.

#include <string>

#include "engine/Singleton.h"
#include "levels/LevelData.h"
#include "levels/SlideAnimation.h"
#include "levels/UserData.h"

namespace engine {
class PreferenceStore;
}

namespace tessaly {

class PlayerData : public engine::Singleton<PlayerData> {
public:
    // Preference keys, spelled as stored.
    static constexpr const char* kKeyUserData = "prefKeyUserData";
    static constexpr const char* kKeyUserDataBackup = "prefKeyUserDataUnreadable";
    // Appended to a highest-level key to keep a stored value that is not a number.
    static constexpr const char* kBackupSuffix = "Unreadable";
    static constexpr const char* kKeyHighestLevelMode1 = "prefKeyHighestLevelMode1";
    static constexpr const char* kKeyHighestLevelMode2 = "prefKeyHighestLevelMode2";
    static constexpr const char* kKeyHighestLevelMode3 = "prefKeyHighestLevelMode3";
    static constexpr const char* kKeyIsSfxOn = "PrefKeyIsSfxOn";
    static constexpr const char* kKeyIsMusicOn = "PrefKeyIsMusicOn";
    static constexpr const char* kKeyFirstTimeOpenApp = "prefFirstTimeOpenApp";
    static constexpr const char* kKeyRateGame = "RateGame";
    static constexpr const char* kKeyCountLevelRate = "CountLevelRate";
    static constexpr const char* kKeySlideAnimation = "prefKeySlideAnimation";
    static constexpr const char* kKeyHoverToSlide = "prefKeyHoverToSlide";

    // Loads the three highest ids and the records (once, at start-up).
    void InitData();

    // Records a play: keeps the smaller non-zero time and move count, then
    // advances the mode's run of solved levels and stores everything.
    void UpdateUserData(int mode, int levelID, float time, int moves);
    // Gives the level a record (open, no results) unless it has one.
    void UnlockLevel(int mode, int levelID);
    void UpdateHighestLevel(int mode);
    // The last id of the unbroken run of solved levels from id 0; -1 when none.
    int GetHighestLevelPlayed(int mode) const;
    // The live record of a level, or null.
    LevelSaveData* GetLevelSaveData(int mode, int levelID);
    // How many levels of all modes have a record.
    int GetLevelPlayedCount() const;

    int HighestLevelMode1ID() const { return highestLevelMode1ID; }
    int HighestLevelMode2ID() const { return highestLevelMode2ID; }
    int HighestLevelMode3ID() const { return highestLevelMode3ID; }
    void SetHighestLevelMode1ID(int id);
    void SetHighestLevelMode2ID(int id);
    void SetHighestLevelMode3ID(int id);
    const std::string& UserLevelData() const { return strUserLevelData; }
    void SetUserLevelData(const std::string& text);
    const UserData& GetUserData() const { return userData; }

    void SetSound(int value);
    int GetSound() const;
    void SetMusic(int value);
    int GetMusic() const;
    void SetValueRate();
    int GetValueRate() const;
    // 1 counts one more level towards the rating request; anything else resets the count.
    void SetCountLevelRate(int value);
    int GetCountLevelRate() const;

    // How the player's slides are shown; smooth until chosen (an unknown stored number reads as smooth).
    void SetSlideAnimation(SlideAnimation animation);
    SlideAnimation GetSlideAnimation() const;
    // Whether the pointer slides the tiles next to the gap it passes over (in free play); off until chosen.
    void SetHoverToSlide(bool on);
    bool GetHoverToSlide() const;

    static bool IsFirstTimeOpenApp();
    static void SetFirstTimeOpenApp();

    // Pass-throughs to the preference store, for any caller.
    static bool HasKey(const std::string& key);
    static void SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    static void RemoveKey(const std::string& key);
    static void SetBool(const std::string& key, bool value);
    static bool GetBool(const std::string& key, bool defaultValue);

private:
    static engine::PreferenceStore& Store();
    // Rebuilds the records from stored text; unreadable text is kept aside, never lost.
    void LoadUserData(const std::string& text);
    void SaveUserData();
    int StoredHighest(int mode) const;
    // The stored highest id under a key: an integer, or a decimal text read as its number; -1 otherwise.
    static int ReadHighestLevel(const char* key);
    // Reads a highest id through its setter; false (after logging) when the stored value was out of range.
    bool LoadStoredHighest(const char* key, void (PlayerData::*set)(int));

    int highestLevelMode1ID = -1;
    int highestLevelMode2ID = -1;
    int highestLevelMode3ID = -1;
    std::string strUserLevelData;
    UserData userData;
};

}  // namespace tessaly
