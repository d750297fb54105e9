#!/usr/bin/env bash
# Installs the Debian packages that Tessaly builds, runs and tests with,
# skipping any that are already there. With "web", also what the browser
# build and its tests need (scripts/build-web.sh).
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  nlohmann-json3-dev libsqlite3-dev libcurl4-openssl-dev
  libcpp-httplib-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core xvfb xauth
  clang libclang-rt-14-dev clang-format-14 strace
)
if [ "${1:-}" = "web" ]; then
  # emcc and its node modules, ninja and tclsh for the libraries' sources, an OGG
  # encoder for the page's music, a PNG quantiser for its pictures, a browser.
  packages+=(emscripten ninja-build tcl xz-utils vorbis-tools pngquant chromium)
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
"${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
