// Any saved progress text and highest levels: the game starts, plays a level
// and keeps the original text aside whenever it could not read it in full.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "FuzzCheck.h"
#include "engine/Engine.h"
#include "engine/JsonMapper.h"
#include "engine/MemoryPreferenceStore.h"
#include "levels/PlayerData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using tessaly::PlayerData;
    // The first twelve bytes are the three stored highest levels; the rest is the progress text.
    int highest[3] = {-1, -1, -1};
    const std::size_t numbers = std::min(size, sizeof highest);
    std::memcpy(highest, data, numbers);
    const std::string text(reinterpret_cast<const char*>(data) + numbers, size - numbers);

    auto preferences = std::make_unique<engine::MemoryPreferenceStore>();
    preferences->SetInt(PlayerData::kKeyHighestLevelMode1, highest[0]);
    preferences->SetInt(PlayerData::kKeyHighestLevelMode2, highest[1]);
    preferences->SetInt(PlayerData::kKeyHighestLevelMode3, highest[2]);
    preferences->SetString(PlayerData::kKeyUserData, text);
    engine::EngineParts parts;
    parts.preferences = std::move(preferences);
    parts.echoLog = false;
    engine::Engine game(std::move(parts));

    PlayerData* player = PlayerData::Instance();
    player->InitData();
    engine::Log quiet;
    quiet.SetEcho(false);
    tessaly::UserData check;
    const bool readable = !text.empty() && engine::json::FromJsonText(text, check, quiet, "fuzz");
    FUZZ_CHECK(readable || PlayerData::GetString(PlayerData::kKeyUserDataBackup, "(none)") == text,
               "unreadable progress is kept aside byte for byte");
    for (int mode = 1; mode <= 3; ++mode) {
        const int before = player->GetHighestLevelPlayed(mode);
        FUZZ_CHECK(before >= -1 && before <= tessaly::kLargestLevelId + player->GetLevelPlayedCount(),
                   "the run of solved levels stays within the levels there are");
        player->UnlockLevel(mode, before + 1);
        player->UpdateUserData(mode, before + 1, 12.5f, 30);
        FUZZ_CHECK(player->GetHighestLevelPlayed(mode) >= before, "the run never shrinks");
    }
    return 0;
}
