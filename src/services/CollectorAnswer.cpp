/*
 * Decides from the collector's answer whether a batch was accepted and how long to wait otherwise.
 */
#include "services/CollectorAnswer.h"

#include <algorithm>

namespace tessaly {

bool CollectorTookBatch(const engine::HttpResponse& answer) {
    return answer.Answered() && answer.status >= 200 && answer.status < 300;
}

std::chrono::milliseconds WaitBeforeRetry(const engine::HttpResponse& answer, std::chrono::milliseconds backoff) {
    if (!answer.retryAfterSeconds) return backoff;
    // With a 5 second backoff, 30 asked gives 30 seconds; a negative number counts as 0.
    const long asked = std::clamp(*answer.retryAfterSeconds, 0L, engine::kLongestRetryAfterSeconds);
    return std::max<std::chrono::milliseconds>(backoff, std::chrono::seconds(asked));
}

}  // namespace tessaly
