// Any arguments (NUL-separated in the input): the command line is read or
// refused with a reason, and what it accepts is within the stated limits.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "app/CommandLine.h"
#include "core/CalendarDate.h"

// Splits the input at its zero bytes into a list of arguments, parses that list once, and checks
// the options only if the parse succeeded; a refused command line ends the run there.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One empty argument is there from the start, so back() is valid for the first byte.
    std::vector<std::string> arguments(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            // Bytes a, 0, 0, b give "a", "" and "b", so empty arguments are tried too.
            arguments.emplace_back();
        } else {
            arguments.back() += static_cast<char>(data[i]);
        }
    }
    const tessaly::CommandLineResult result = tessaly::ParseCommandLine(arguments);
    if (!result.Ok()) return 0;
    const tessaly::PixelSize display = result.options.DisplaySize();
    FUZZ_CHECK(display.width >= 1 && display.width <= 4096 && display.height >= 1 && display.height <= 4096,
               "the window size limit holds");
    if (result.options.level) {
        FUZZ_CHECK(result.options.level->mode >= 1 && result.options.level->mode <= 3, "only the three modes");
        FUZZ_CHECK(result.options.level->id >= 0, "ids count from 0");
        // Checking here is enough, as both being set would also enter this block.
        FUZZ_CHECK(!result.options.freePlay, "a level or free play, not both");
    }
    if (result.options.freePlay) {
        const tessaly::FreePlaySize size = *result.options.freePlay;
        FUZZ_CHECK(size.columns >= 3 && size.columns <= 14 && size.rows >= 3 && size.rows <= 14,
                   "free play's sides are 3 to 14 tiles");
    }
    if (result.options.date) {
        FUZZ_CHECK(result.options.date->ok(), "only days the calendar has");
        // The date is set here, so an empty result fails as surely as a wrong day.
        FUZZ_CHECK(tessaly::DateFromText(tessaly::DateToText(*result.options.date)) == result.options.date,
                   "a day read back from its own text is the same day");
    }
    return 0;
}
