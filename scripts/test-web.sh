#!/usr/bin/env bash
# Builds the web page (scripts/build-web.sh) and checks it in headless
# Chromium against the desktop game in build/: the same seeded scripts must
# leave the same game, real touches must play it, progress must survive a reload.
# TESSALY_JOBS caps the parallel build jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build-web.sh
cmake --build build -j"${TESSALY_JOBS:-$(nproc)}" --target tessaly
exec node --test tests/web/
