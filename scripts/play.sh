#!/usr/bin/env bash
# Installs what is missing, builds the game into build/ and starts it in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)" --target tessaly
exec build/tessaly "$@"
