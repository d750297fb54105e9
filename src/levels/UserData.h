#pragma once
// The saved results of the player, as stored under "prefKeyUserData".

#include <vector>

namespace tessaly {

// The saved state of one level: best time, best move count, open or not.
struct LevelSaveData {
    int id = 0;              // the level's id in its mode
    float recordTime = 0;    // best solve time in seconds; 0 = never solved
    int recordMoves = 0;     // lowest move count; 0 = none recorded
    bool isUnlocked = true;  // every record the game makes is open for play

    // Orders records by id: negative, 0 or positive, like a three-way compare.
    int CompareTo(const LevelSaveData& other) const;

    template <class Visitor>
    void MapFields(Visitor& v) {
        v("id", id);
        v("recordTime", recordTime);
        v("recordMoves", recordMoves);
        v("isUnlocked", isUnlocked);
    }

    bool operator==(const LevelSaveData&) const = default;
};

// Every level with a saved record, one list per mode, in the order the
// records were made (solved or not, despite the names).
struct UserData {
    std::vector<LevelSaveData> mode1CompletedLevels;
    std::vector<LevelSaveData> mode2CompletedLevels;
    std::vector<LevelSaveData> mode3CompletedLevels;

    // The list of mode 1, 2 or 3; nullptr for any other mode.
    std::vector<LevelSaveData>* ListOfMode(int mode);
    const std::vector<LevelSaveData>* ListOfMode(int mode) const;

    template <class Visitor>
    void MapFields(Visitor& v) {
        v("mode1CompletedLevels", mode1CompletedLevels);
        v("mode2CompletedLevels", mode2CompletedLevels);
        v("mode3CompletedLevels", mode3CompletedLevels);
    }

    bool operator==(const UserData&) const = default;
};

}  // namespace tessaly
