#pragma once
// A remote-configuration value: a switch, a whole number or a text.

#include <cstdint>
#include <string>
#include <variant>

namespace tessaly {

using RemoteValue = std::variant<bool, std::int64_t, std::string>;

}  // namespace tessaly
