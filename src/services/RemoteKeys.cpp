/*
 * Holds the one table of remote keys that RemoteServicesController walks to seed its current
 * values, register defaults and read back fetched values. Small helpers build the rows, so that
 * the variant alternative of each value agrees with the row's type. A row pairs a value for use
 * before the first fetch with a separate default for the service, and the two may differ.
 */
#include "services/RemoteKeys.h"

#include <cstdint>

namespace tessaly {

namespace {

RemoteKey Bool(const char* key, bool initial, bool builtIn, RemotePersist persist = RemotePersist::BoolText) {
    return {key, RemoteKeyType::Bool, initial, builtIn, persist};
}
// InitRemoteConfig narrows builtIn to int, so a new row needs a default that fits.
RemoteKey Number(const char* key, std::int64_t initial, std::int64_t builtIn) {
    return {key, RemoteKeyType::Number, initial, builtIn, RemotePersist::Int};
}
RemoteKey Text(const char* key, std::string initial, std::optional<std::string> builtIn,
               RemotePersist persist = RemotePersist::Text) {
    std::optional<RemoteValue> fallback;
    // An absent default stays absent, which makes InitRemoteConfig use the key's current value. An
    // empty string, as for "notifications", is a present default.
    if (builtIn) fallback = *builtIn;
    return {key, RemoteKeyType::Text, std::move(initial), fallback, persist};
}
// Texts whose built-in default is their initial value.
RemoteKey SameText(const char* key, const char* value) { return Text(key, value, value); }

}  // namespace

const std::vector<RemoteKey>& RemoteKeys() {
    // Built on the first call and shared by reference afterwards. The typed accessors of
    // RemoteServicesController look rows up by spelling and expect a fixed type, so renaming or
    // retyping a row means changing its accessor too.
    static const std::vector<RemoteKey> keys = {
        Bool("display_video_ads", true, true),
        Text("network_video_ads", "", "admob"),
        Number("game_play_lose_number_to_bonus", 0, 20),
        Number("game_play_move_plus", 0, 5),
        Number("game_play_level_display_video_ads", 1, 1),
        Bool("game_play_poup_rate", false, true),
        Number("game_play_level_pass_to_rate", 0, 10),
        Number("game_play_level_logevent_name", 256, 256),
        SameText("notify_day_title", "Tessaly"),
        SameText("notify_day_content", "We miss you! Tap here to continue your Adventure"),
        SameText("notify_week_title", "Tessaly"),
        SameText("notify_week_content", "Holiday comes! Tap here to relax"),
        Bool("enable_update_version", false, false),
        SameText("last_version_app", "1.0"),
        SameText("update_version_title", "Notify_3"),
        SameText("admob_rewarded_ad_id", kBuiltInRewardedAdUnitId),
        Bool("enable_recommend_booster", true, true),
        Number("count_bubble_exclamation_1", 14, 14),
        Number("count_bubble_exclamation_2", 20, 20),
        Bool("enable_localization", true, true),
        Bool("rewarded_ad_booster_click", false, false),
        Bool("rewarded_ad_booster_openchest", true, true),
        Text("notifications", "", ""),
        Text("list_big_ads", "", std::nullopt, RemotePersist::No),
        Text("list_small_ads", "", std::nullopt, RemotePersist::No),
        Text("list_view_ads", "", std::nullopt, RemotePersist::No),
        Number("mobile_network_ads_ratio", 80, 80),
        Number("ingame_topbar_type", 1, 1),
        Text("cross_app_data", "", ""),
        Bool("display_list_view_ads", false, false),
        Number("level_show_cross_app", 5, 5),
        Number("tile_move_interval", 5, 5),
    };
    return keys;
}

}  // namespace tessaly
