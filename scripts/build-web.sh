#!/usr/bin/env bash
# Builds the game as a web page into build-web/: index.html, the program
# (index.js, index.wasm), its data package (index.data), the level pictures
# that follow it (pictures.data), the solver's tables fetched on demand
# (deferred/), the service worker (sw.js) and the web-app manifest, each large
# file with precompressed .gz and .br copies (scripts/web/finish-page.mjs). The libraries come from Debian's source packages, built once into
# a cache outside the clone (scripts/web/build-deps.sh); the resources from
# the native build in build/, where the asset generators run.
# TESSALY_JOBS caps the parallel build jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh web
jobs="${TESSALY_JOBS:-$(nproc)}"
export TESSALY_JOBS="$jobs"

deps=$(scripts/web/build-deps.sh | tail -n 1)

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs" --target tessaly_resources tessaly_make_web_icons
scripts/web/pack-resources.sh build/resources build-web/resources build-web/pictures build-web/deferred
build/tools/tessaly_make_web_icons build/resources/UI build-web

emcmake cmake -S . -B build-web/cmake -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DTESSALY_WEB_DEPS="$deps" -DTESSALY_WEB_RESOURCES="$PWD/build-web/resources" \
  -DCMAKE_RUNTIME_OUTPUT_DIRECTORY="$PWD/build-web" \
  -DTESSALY_BUILD_TESTS=OFF -DTESSALY_BUILD_BENCH=OFF >/dev/null
cmake --build build-web/cmake -j"$jobs" --target tessaly
node scripts/web/finish-page.mjs build-web web
echo "The page is in build-web/; serve it with: node scripts/web/serve.mjs build-web 8000"
