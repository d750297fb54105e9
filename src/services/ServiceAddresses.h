#pragma once
// The rules for the services' addresses, the same whichever source gives one
// (the command line, services.json): the remote configuration is read from
// http, https or file addresses; events go only to http or https, since a
// file cannot take them.

#include <string>
#include <string_view>

namespace tessaly {

// Empty when `url` may name the remote configuration; otherwise what is wrong with it.
std::string WhyNotRemoteConfigAddress(std::string_view url);
// Empty when `url` may name the event collector; otherwise what is wrong with it.
std::string WhyNotCollectorAddress(std::string_view url);

}  // namespace tessaly
