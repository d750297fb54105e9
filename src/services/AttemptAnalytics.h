#pragma once
// The analytics of play: the events an attempt at a level sends (start, win,
// loss, hints) and the helpers that name levels in them.

#include <functional>
#include <string>

namespace tessaly {

class RewardedVideos;
struct AttemptNews;

// "level_" and the level number (id + 1) with at least three digits.
std::string LevelName(int id);
// Logs "mode{M}_game_scene_{what}" with "level_name" for the level being played, if any.
void LogCurrentLevelEvent(const std::string& what);
// Asks for a rewarded video, then logs "mode{M}_game_scene_{what}" for the level
// in play when it was asked, whether or not a video shows (a reward may already
// have moved on to another level).
void ShowVideoThenLog(RewardedVideos& ads, const std::string& eventName, std::function<void()> onReward,
                      const std::string& what);
// Sends the attempt's events as it announces them.
void ReportAttempt(AttemptNews& news);

}  // namespace tessaly
