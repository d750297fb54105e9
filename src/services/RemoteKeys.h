#pragma once
// The remote-configuration keys: type, the value until the first fetch of a
// run is processed, the built-in default, and how each is kept between runs.

#include <optional>
#include <string>
#include <vector>

#include "services/RemoteValue.h"

namespace tessaly {

enum class RemoteKeyType { Bool, Number, Text };
// How a value is written to the preference store after each processed fetch.
enum class RemotePersist { BoolText, Int, Text, No };

struct RemoteKey {
    std::string key;
    RemoteKeyType type;
    RemoteValue initial;
    // Absent: the key's current value stands in as its default.
    std::optional<RemoteValue> builtInDefault;
    RemotePersist persist;
};

// The game's own rewarded ad unit, in the house network's form.
inline constexpr const char* kBuiltInRewardedAdUnitId = "tessaly-house/rewarded-video";

// Every key, in the order defaults are registered and values are read.
const std::vector<RemoteKey>& RemoteKeys();

}  // namespace tessaly
