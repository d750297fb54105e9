/*
 * Stores and restores the free-play choice through four preference keys. Keep writes values as
 * given; Load does the checking, replacing each unusable value on its own, so one bad entry does
 * not discard the rest.
 */
#include "core/FreePlayChoice.h"

#include <charconv>

#include "levels/MyPictures.h"

namespace tessaly {

namespace {
int SideOr(int stored, int fallback) {
    return stored >= FreePlaySetup::kSmallestSide && stored <= FreePlaySetup::kLargestSide ? stored : fallback;
}
}  // namespace

FreePlaySetup FreePlayChoice::Load(const engine::PreferenceStore& store) {
    FreePlaySetup setup;
    setup.columns = SideOr(store.GetInt(kColumnsKey, setup.columns), 4);
    setup.rows = SideOr(store.GetInt(kRowsKey, setup.rows), 4);
    const int look = store.GetInt(kLookKey, 0);
    // The range is tested before the cast, so no number without a TileLook gets into the setup.
    setup.look = look >= 0 && look <= 2 ? static_cast<TileLook>(look) : TileLook::Numbers;
    // One of the game's pictures, or one of the player's own (whether it is still kept is for the chooser to see).
    const std::string picture = store.GetString(kPictureKey);
    // The trip through the number normalises the name: "07a" becomes "7a", and an empty or unknown
    // one "1a".
    setup.picture = MyPictures::IsMyPictureName(picture) ? picture : PictureName(PictureNumber(picture));
    return setup;
}

void FreePlayChoice::Keep(engine::PreferenceStore& store, const FreePlaySetup& setup) {
    store.SetInt(kColumnsKey, setup.columns);
    store.SetInt(kRowsKey, setup.rows);
    store.SetInt(kLookKey, static_cast<int>(setup.look));
    store.SetString(kPictureKey, setup.picture);
}

std::string FreePlayChoice::PictureName(int number) {
    // Adding the count before the second remainder handles numbers below 1: 0 gives 50, and 51
    // gives 1.
    const int wrapped = ((number - 1) % kPictureCount + kPictureCount) % kPictureCount + 1;
    return std::to_string(wrapped) + "a";
}

int FreePlayChoice::PictureNumber(const std::string& name) {
    int number = 0;
    const char* end = name.data() + name.size();
    const auto [rest, error] = std::from_chars(name.data(), end, number);
    // Exactly one character must follow the digits; checking that before reading *rest keeps "7"
    // from being read past its end.
    const bool ours = error == std::errc() && rest + 1 == end && *rest == 'a' && number >= 1 && number <= kPictureCount;
    return ours ? number : 1;
}

}  // namespace tessaly
