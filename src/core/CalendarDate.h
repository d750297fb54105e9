#pragma once
// Calendar days written as the game writes them, "2027-01-03".

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace tessaly {

// A date written "YYYY-MM-DD" (years 1 to 9999); nothing for any other text or a day the calendar lacks.
std::optional<std::chrono::year_month_day> DateFromText(std::string_view text);
std::string DateToText(std::chrono::year_month_day date);

}  // namespace tessaly
