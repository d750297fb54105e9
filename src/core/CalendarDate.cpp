/*
 * Converts between dates and their ten-character text, refusing on reading whatever is not exactly
 * in that form.
 */
#include "core/CalendarDate.h"

#include <cstdio>

namespace tessaly {

namespace {
// A fixed-width field of decimal digits and nothing else.
std::optional<int> DigitsAt(std::string_view text, std::size_t first, std::size_t count) {
    // Indexing is unchecked, so the caller must ensure that first + count lies within the text.
    // Four digits at most keep the value far below int's limit.
    int value = 0;
    for (std::size_t index = first; index < first + count; ++index) {
        const char digit = text[index];
        if (digit < '0' || digit > '9') return std::nullopt;
        value = value * 10 + (digit - '0');
    }
    return value;
}
}  // namespace

std::optional<std::chrono::year_month_day> DateFromText(std::string_view text) {
    // The size is tested first, which makes the two dash lookups and the three fields below stay
    // in range.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    const auto year = DigitsAt(text, 0, 4);
    const auto month = DigitsAt(text, 5, 2);
    const auto day = DigitsAt(text, 8, 2);
    if (!year || !month || !day || *year < 1) return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{*year}, std::chrono::month{static_cast<unsigned>(*month)},
                                           std::chrono::day{static_cast<unsigned>(*day)}};
    // Digits alone let through days such as 2027-02-29 or month 13; ok() refuses them.
    if (!date.ok()) return std::nullopt;
    return date;
}

std::string DateToText(std::chrono::year_month_day date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

}  // namespace tessaly
