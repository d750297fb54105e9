// Any text as the saved level in progress: it is read or refused with a
// reason, and a save that is read writes out as text that reads back as the
// same save, naming the same level, with a board that can be solved.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "core/SavedAttempt.h"
#include "levels/LevelData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using tessaly::SavedAttempt;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<SavedAttempt> saved = SavedAttempt::FromText(text, &error);
    if (!saved) {
        FUZZ_CHECK(!error.empty(), "a refused save says why");
        return 0;
    }
    FUZZ_CHECK(saved->board.IsSolvable(), "a save read back has a board that can be solved");
    FUZZ_CHECK(saved->timeCounter <= saved->currentTime, "the countdown never runs ahead of the time played");
    const std::optional<SavedAttempt> again = SavedAttempt::FromText(saved->ToText());
    FUZZ_CHECK(again && *again == *saved, "a save writes out as text that reads back the same");
    FUZZ_CHECK(SavedAttempt::LevelNamedIn(text) == std::make_pair(saved->mode, saved->id),
               "the level named is the level read");
    tessaly::LevelData level;
    level.mode = saved->mode;
    level.id = saved->id;
    level.col = saved->board.Columns();
    level.row = saved->board.Rows();
    level.time = static_cast<int>(saved->timeLimit);
    const bool limitIsWhole = static_cast<float>(level.time) == saved->timeLimit;
    FUZZ_CHECK(!limitIsWhole || saved->WhyNotFor(level).empty(), "a save fits the level it was made for");
    return 0;
}
