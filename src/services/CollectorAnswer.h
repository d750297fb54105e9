#pragma once
// What the uploader makes of the event collector's answer to a batch.

#include <chrono>

#include "engine/Http.h"

namespace tessaly {

// Whether the collector took the batch: any 2xx answer.
bool CollectorTookBatch(const engine::HttpResponse& answer);

// The wait before the next try once `answer` did not take a batch: the backoff, or the longer wait the
// collector asked for with Retry-After (which the answer holds capped at a day).
std::chrono::milliseconds WaitBeforeRetry(const engine::HttpResponse& answer, std::chrono::milliseconds backoff);

}  // namespace tessaly
