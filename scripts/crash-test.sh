#!/usr/bin/env bash
# Kills the real game (SIGKILL) hundreds of times while it wins levels, at
# every write of its store and at random moments, and checks after each kill
# that no saved record was lost or half-saved (tests/binary/CrashSafetyBinaryTest.cpp;
# CI runs the same test with a few dozen kills).
#
#   scripts/crash-test.sh [KILLS]    (default 300)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
kills="${1:-300}"
jobs="${TESSALY_JOBS:-$(nproc)}"

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs" --target tessaly tessaly_binary_tests
TESSALY_CRASH_KILLS="$kills" build/tests/tessaly_binary_tests --gtest_filter='CrashSafetyBinaryTest.*'
