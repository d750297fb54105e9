#!/usr/bin/env bash
# Copies the game's resources for the page: everything the desktop build
# loads, with the long music tracks compressed for a small first download.
set -euo pipefail
from=$1
to=$2
rm -rf "$to"
mkdir -p "$to"
cp -r "$from"/. "$to"/
# Music and jingles (anything over 100 kB) as OGG Vorbis; the game takes an
# .ogg before a .wav of the same name. A fixed stream serial keeps the bytes
# the same from build to build.
find "$to/Audio" -name '*.wav' -size +100k | while read -r track; do
  oggenc --quiet --quality 3 --serial 1 -o "${track%.wav}.ogg" "$track"
  rm "$track"
done
