#include "services/ServiceAddresses.h"

#include <initializer_list>

namespace tessaly {

namespace {

// Checks the address's form only: the services report what they make of the rest.
std::string WhyNot(std::string_view url, std::initializer_list<std::string_view> schemes) {
    for (std::string_view scheme : schemes) {
        if (url.starts_with(scheme) && url.size() > scheme.size()) return {};
    }
    std::string allowed;
    for (std::string_view scheme : schemes) allowed += (allowed.empty() ? "" : ", ") + std::string(scheme);
    return "must be an address starting with " + allowed;
}

}  // namespace

std::string WhyNotRemoteConfigAddress(std::string_view url) { return WhyNot(url, {"http://", "https://", "file://"}); }

std::string WhyNotCollectorAddress(std::string_view url) { return WhyNot(url, {"http://", "https://"}); }

}  // namespace tessaly
