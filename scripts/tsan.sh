#!/usr/bin/env bash
# Builds the unit and scenario tests under ThreadSanitizer (build-tsan/) and
# runs them all: a report of a data race fails the run. Too slow for every CI
# run; run it after touching anything that works off the main thread (the
# solver worker, HTTP, the outbox and its uploader, the file preloader).
# TESSALY_JOBS caps the parallel build and test jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs="${TESSALY_JOBS:-$(nproc)}"

cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSALY_BUILD_BENCH=OFF -DTESSALY_SANITIZE=thread
cmake --build build-tsan -j"$jobs" --target tessaly_tests
# halt_on_error: the first race fails its test, and so the run.
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
  ctest --test-dir build-tsan -L unit --output-on-failure -j"$jobs"
