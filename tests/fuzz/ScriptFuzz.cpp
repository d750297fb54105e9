// Any text as an automation script: the parser refuses it with a reason or
// gives commands that all keep within the script limits.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>

#include "FuzzCheck.h"
#include "engine/Automation.h"

// Hands the fuzzer's raw bytes to ParseScript as text, with nothing filtered out beforehand, and
// checks rules that hold for any outcome instead of one expected result. Accepted and refused
// scripts go through the same checks: a refused one must hold no commands, so the loop over them
// simply runs zero times.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using engine::ScriptLimits;
    const engine::ParsedScript parsed =
        engine::ParseScript(std::string_view(reinterpret_cast<const char*>(data), size));
    FUZZ_CHECK(parsed.Ok() || parsed.commands.empty(), "a refused script runs nothing");
    FUZZ_CHECK(parsed.commands.size() <= ScriptLimits::kMostCommands, "the command limit holds");
    for (const engine::ScriptCommand& command : parsed.commands) {
        // get_if gives null for any other kind of action, so commands without a limit here pass
        // unchecked.
        if (const auto* frames = std::get_if<engine::script::Frames>(&command.action)) {
            FUZZ_CHECK(frames->count >= 0 && frames->count <= ScriptLimits::kMostFrames, "the frame limit holds");
        } else if (const auto* wait = std::get_if<engine::script::Wait>(&command.action)) {
            FUZZ_CHECK(wait->seconds >= 0 && wait->seconds <= ScriptLimits::kLongestWait, "the wait limit holds");
        } else if (const auto* drag = std::get_if<engine::script::Drag>(&command.action)) {
            // A drag needs at least one step, while a frame count or a wait may be zero.
            FUZZ_CHECK(drag->steps >= 1 && drag->steps <= ScriptLimits::kMostDragSteps, "the drag limit holds");
        }
    }
    return 0;
}
