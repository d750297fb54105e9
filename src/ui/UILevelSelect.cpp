/*
 * Fills the items of the level lists and starts the level a player presses. Init hands an item its
 * level, RefreshUI works out from the stored record whether it is unlocked, next or solved, and
 * the mode's own ShowModeState finishes the look from those flags. A press either starts the level
 * through StartChosenLevel or, on a locked one, offers a video first. Items are reused for other
 * levels, so a refresh has to switch things off as well as on.
 */
#include "ui/UILevelSelect.h"

#include <string>

#include "audio/SoundManager.h"
#include "core/Extensions.h"
#include "core/GameState.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "levels/LevelData.h"
#include "levels/LevelManager.h"
#include "levels/PlayerData.h"
#include "services/AttemptAnalytics.h"
#include "services/RemoteServicesController.h"
#include "services/RewardedVideos.h"
#include "ui/SceneWrites.h"
#include "ui/UIGameplayManager.h"

namespace tessaly {

namespace {

// RefreshUI adds 1 to this to find the next level: with 7 as the highest, level 8 is next.
int HighestLevelID(const PlayerData& store, int mode) {
    switch (mode) {
        case 1: return store.HighestLevelMode1ID();
        case 2: return store.HighestLevelMode2ID();
        case 3: return store.HighestLevelMode3ID();
        default: return -1;
    }
}

}  // namespace

void StartChosenLevel(const LevelData& level) {
    // Unlocking comes before the start, because a level reached as the next one or through a video
    // may still be locked in the store. Each of the three steps is skipped when its singleton is
    // absent.
    if (PlayerData* store = PlayerData::Instance()) store->UnlockLevel(level.mode, level.id);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(TypeAudio::Eff_Button);
    if (UIGameplayManager* screens = UIGameplayManager::Instance()) screens->StartGame(level);
}

void UILevelSelectItemBase::OnEnable() {
    // An item can be enabled many times, and a second listener would make one press act twice.
    // Without a button the flag stays false, so a later enabling tries again.
    if (clickHooked_ || !levelButton) return;
    levelButton->AddListener([this] { OnButtonPlayClick(); });
    clickHooked_ = true;
}

void UILevelSelectItemBase::Init(const LevelData* data) {
    // A null level hides the item and leaves levelData null, which the refresh and the press
    // handlers check.
    gameObject().SetActive(data != nullptr);
    levelData = data;
    if (!data) return;
    SetText(levelName, std::to_string(data->col) + " x " + std::to_string(data->row));
    RefreshUI();
}

LevelButtonState UILevelSelectItemBase::ButtonState() const {
    // Next is tested first, so a next level that is already unlocked still looks like the next
    // one.
    if (isHigestLv) return LevelButtonState::Next;
    return isUnlocked ? LevelButtonState::Open : LevelButtonState::Locked;
}

void UILevelSelectItemBase::RefreshUI() {
    if (!levelData) return;
    PlayerData* store = PlayerData::Instance();
    const LevelSaveData* record = store ? store->GetLevelSaveData(levelData->mode, levelData->id) : nullptr;
    // A level without a record counts as locked and unsolved, except a VIP one, which needs no
    // record to be open.
    isUnlocked = (record && record->isUnlocked) || IsVipLevel();
    isHigestLv = store && levelData->id == HighestLevelID(*store, Mode()) + 1;
    // A record time of 0 stands for a level not solved yet.
    const bool solved = record && record->recordTime != 0.0f;

    // The state's number indexes both buttonSrps and buttonLooks, so their entries must keep the
    // order of the LevelButtonState values.
    const auto state = static_cast<std::size_t>(ButtonState());
    if (levelImg) {
        levelImg->sprite = buttonSrps[state];
        levelImg->color = buttonLooks[state].face;
    }
    for (engine::Label* text : inkTexts) {
        if (text) text->color = buttonLooks[state].ink;
    }
    SetActive(highlight, isHigestLv);
    for (engine::GameObject* object : scoreObjs) SetActive(object, solved);
    if (record) SetText(levelScore, Extensions::ToTimeString(record->recordTime));
    SetActive(timeModeIcon, levelData->time != 0 && isUnlocked && !IsVipLevel());
    // Comes last, since the modes' versions read isUnlocked and isHigestLv as set above.
    ShowModeState(solved);
}

void UILevelSelectItemBase::OnButtonPlayClick() {
    if (!levelData) return;
    if (isUnlocked || isHigestLv) {
        OnButtonClickSuccess();
        return;
    }
    RewardedVideos* ads = RewardedVideos::Current();
    if (!ads) return;
    // The reward may come after this item has been reused for another level: it starts the one pressed.
    const LevelData* level = levelData;
    // The callback keeps a bare pointer, so the level's data must outlive the video.
    ads->ShowVideo(
        "WatchAds_UnlockLevel", [level] { StartChosenLevel(*level); }, nullptr);
    // Logged right after the call, whether or not a video shows.
    RemoteServicesController::LogEvent("mode" + std::to_string(level->mode) + "_game_scene_watch_ads_unlock_level",
                                       "level_name", LevelName(level->id));
}

void UILevelSelectItemBase::OnButtonClickSuccess() {
    if (levelData) StartChosenLevel(*levelData);
}

bool UILevelSelectItemMode1::IsVipLevel() const {
    return levelData && (levelData->vipLevel == 1 || levelData->vipLevel == 2);
}

void UILevelSelectItemMode1::ShowModeState(bool solved) {
    // A locked level stays pressable here, since the press is what offers the video.
    if (levelButton) levelButton->interactable = true;
    SetActive(watchAdsIcon, IsLocked());
    if (levelName) levelName->gameObject().SetActive(true);
    if (scoreBG) scoreBG->SetEnabled(solved);
}

void UILevelSelectPictureItem::ShowModeState(bool solved) {
    // levelData is used unchecked: RefreshUI has already returned when it is null.
    SetText(levelID, std::to_string(levelData->id));
    if (levelPreviewImg) {
        const bool shown = isUnlocked || isHigestLv;
        levelPreviewImg->gameObject().SetActive(shown);
        if (shown) ShowPreview();
    }
    // The size gives way once the level is solved, when RefreshUI shows the score objects.
    if (levelName) levelName->gameObject().SetActive(!solved);
    ShowLockedMarks();
}

// The next level shows its own picture as well, so a reused item never keeps
// the picture of the level it showed before. Without a picture the face's
// placeholder shows through.
void UILevelSelectPictureItem::ShowPreview() {
    LevelManager* catalogue = LevelManager::Instance();
    std::shared_ptr<engine::Sprite> preview = catalogue ? catalogue->GetSpritePreview(levelData->image) : nullptr;
    levelPreviewImg->sprite = preview;
    levelPreviewImg->SetEnabled(preview != nullptr);
}

void UILevelSelectItemMode2::ShowLockedMarks() {
    if (levelButton) levelButton->interactable = true;
    SetActive(watchAdsIcon, IsLocked());
    SetActive(lockIcon, false);
}

void UILevelSelectItemMode3::ShowLockedMarks() {
    // A locked level of this mode offers no video: its button is simply off, unless UNLOCK_ALL is
    // set.
    if (levelButton) levelButton->interactable = !IsLocked() || GameDefine::UNLOCK_ALL;
    SetActive(watchAdsIcon, false);
    SetActive(lockIcon, IsLocked());
}

// Starts without looking at the lock, relying on ShowLockedMarks having switched off the button of
// a locked level.
void UILevelSelectItemMode3::OnButtonPlayClick() { OnButtonClickSuccess(); }

}  // namespace tessaly
