#!/usr/bin/env bash
# Installs what is missing, checks the code's layout (scripts/check-format.sh),
# builds everything and runs every test:
# the unit and scenario tests under AddressSanitizer and UBSan (build-asan/),
# then the tests that start the real binary (build/), then a short run of
# every fuzz target (build-fuzz/, clang's libFuzzer under ASan and UBSan).
# TESSALY_JOBS caps the parallel build and test jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/check-format.sh
jobs="${TESSALY_JOBS:-$(nproc)}"

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DTESSALY_SANITIZE=ON -DTESSALY_BUILD_BENCH=OFF -DTESSALY_WARNINGS_AS_ERRORS=ON
cmake --build build-asan -j"$jobs" --target tessaly_tests
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan -L unit --output-on-failure -j"$jobs"

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSALY_WARNINGS_AS_ERRORS=ON
cmake --build build -j"$jobs" --target tessaly tessaly_binary_tests tessaly_bench
ctest --test-dir build -L binary --output-on-failure -j"$jobs"

# Long fuzz runs are scripts/fuzz.sh's job; here each target gets a short, bounded time.
scripts/fuzz.sh "${TESSALY_FUZZ_SECONDS:-20}"
