/*
 * Orders level records by id and finds the record list that belongs to a mode.
 */
#include "levels/UserData.h"

namespace tessaly {

int LevelSaveData::CompareTo(const LevelSaveData& other) const {
    if (id < other.id) {
        return -1;
    }
    return id > other.id ? 1 : 0;
}

std::vector<LevelSaveData>* UserData::ListOfMode(int mode) {
    switch (mode) {
        case 1: return &mode1CompletedLevels;
        case 2: return &mode2CompletedLevels;
        case 3: return &mode3CompletedLevels;
        default: return nullptr;
    }
}

// The cast lets both versions share one switch; the list itself comes back const.
const std::vector<LevelSaveData>* UserData::ListOfMode(int mode) const {
    return const_cast<UserData&>(*this).ListOfMode(mode);
}

}  // namespace tessaly
