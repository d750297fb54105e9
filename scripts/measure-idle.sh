#!/usr/bin/env bash
# What the game costs while nobody touches it: the share of a core that the
# game and the X server use over SECONDS, on each level named, in a 540 x 960
# window under a virtual X server (Xvfb), once the level has settled.
# Prints the figures; asserts nothing.
#   scripts/measure-idle.sh [SECONDS] [MODE:ID ...]   (default: 20 s on 1:0 2:0 3:0 1:58)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
shift || true
levels=("$@")
[ ${#levels[@]} -gt 0 ] || levels=(1:0 2:0 3:0 1:58)
binary="${TESSALY_BINARY:-build/tessaly}"
ticks=$(getconf CLK_TCK)

# User and system time of a process so far, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
server=$!
data=$(mktemp -d)
trap 'kill "$server" 2>/dev/null || true; rm -rf "$data"' EXIT
sleep 1

for level in "${levels[@]}"; do
  rm -rf "$data/run"
  DISPLAY="$display" SDL_AUDIODRIVER=dummy "$binary" --window 540x960 --data-dir "$data/run" --level "$level" \
    >/dev/null 2>&1 &
  game=$!
  sleep 6  # loading, the shuffle and the board's entrance
  game_before=$(cpu_ticks "$game")
  server_before=$(cpu_ticks "$server")
  sleep "$seconds"
  game_after=$(cpu_ticks "$game")
  server_after=$(cpu_ticks "$server")
  kill "$game"
  wait "$game" 2>/dev/null || true
  awk -v level="$level" -v s="$seconds" -v t="$ticks" -v g=$((game_after - game_before)) \
    -v x=$((server_after - server_before)) \
    'BEGIN { printf "level %s, idle %d s: game %.2f %%, X server %.2f %% of a core\n", level, s, 100 * g / t / s, 100 * x / t / s }'
done
