#pragma once
// The player's "Send anonymous usage statistics" switch. While it is off, no
// analytics, social-platform or attribution event is written or sent; every
// sink asks here before it records anything. On by default, kept in the
// preference store.

namespace tessaly {

class UsageConsent {
public:
    static constexpr const char* kKeyUsageStatistics = "prefKeyUsageStatistics";

    // Whether events may be recorded; true without a running engine (nothing to store then).
    static bool Granted();
    static void Set(bool granted);
};

}  // namespace tessaly
