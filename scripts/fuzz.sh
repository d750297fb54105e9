#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (build-fuzz/) and runs each for a
# given time, starting from the seeds in tests/fuzz/corpus/<target>/.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]    (default: 60 s each, every target)
#
# New inputs the fuzzer finds go to build-fuzz/corpus/<target>/, never into the
# committed seeds; a crashing input is saved in build-fuzz/artifacts/ and the
# script fails. A crash found becomes a seed (and a test) once it is fixed.
# TESSALY_JOBS caps the parallel build and fuzz jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
seconds="${1:-60}"
shift || true
jobs="${TESSALY_JOBS:-$(nproc)}"
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(JsonRecords LevelFiles StoredProgress PreferenceFile Script CommandLine BoardText SavedAttempt Services
    OutboxRows Play SolverTables TextNotation SolveStatistics PictureImport SolveRows)
fi

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSALY_FUZZ=ON \
  -DTESSALY_BUILD_TESTS=OFF -DTESSALY_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz -j"$jobs" --target "${targets[@]/#/fuzz_}"

mkdir -p build-fuzz/artifacts
# The targets that write files (the preferences, the solves) run many times more inputs in memory than on disk.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export TMPDIR=/dev/shm
fi
run_one() {
  local target="$1"
  local work="build-fuzz/corpus/$target"
  mkdir -p "$work"
  local log="build-fuzz/$target.log"
  if ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    "build-fuzz/tests/fuzz/fuzz_$target" "$work" "tests/fuzz/corpus/$target" \
      -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=1024 \
      -artifact_prefix="build-fuzz/artifacts/$target-" -print_final_stats=1 >"$log" 2>&1; then
    local runs corpus
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
    corpus=$(find "$work" -type f | wc -l)
    echo "fuzz $target: ${seconds} s, $runs runs, no crash ($corpus inputs in $work)"
  else
    echo "fuzz $target: FAILED; the input is in build-fuzz/artifacts/, the report in $log"
    tail -40 "$log"
    return 1
  fi
}

failed=0
running=0
for target in "${targets[@]}"; do
  run_one "$target" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
exit "$failed"
