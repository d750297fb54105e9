#!/usr/bin/env bash
# Copies the game's resources for the page: everything the desktop build
# loads, with the music and the level pictures made smaller, in three parts:
# TO, the first download (all the first board needs); LATER, the level
# pictures, loaded once the game is up; DEFERRED, the solver's tables, fetched
# when a board first needs them. Each keeps its place under the resource folder.
# pack-resources.sh FROM TO LATER DEFERRED
set -euo pipefail
from=$1
to=$2
later=$3
deferred=$4
rm -rf "$to" "$later" "$deferred"
mkdir -p "$to" "$later/LevelImages" "$deferred"
cp -r "$from"/. "$to"/
# Music and jingles (anything over 100 kB) as OGG Vorbis; the game takes an
# .ogg before a .wav of the same name. A fixed stream serial keeps the bytes
# the same from build to build.
find "$to/Audio" -name '*.wav' -size +100k | while read -r track; do
  oggenc --quiet --quality 3 --serial 1 -o "${track%.wav}.ogg" "$track"
  rm "$track"
done
# The level pictures in a palette of up to 256 colours: two thirds of the
# bytes, hard to tell apart on a phone. A picture the quantiser cannot keep
# close enough (its exit code 99) stays as it was. Results are kept in the web
# cache under the source picture's hash, so unchanged pictures cost nothing.
pictures="${TESSALY_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tessaly-web}/pictures-$(pngquant --version | cut -d' ' -f1)"
mkdir -p "$pictures"
for picture in "$to"/LevelImages/*.png; do
  kept="$pictures/$(sha256sum "$picture" | cut -c1-32).png"
  if [ ! -f "$kept" ]; then
    pngquant --quality=70-95 --speed 3 --strip --force --output "$kept.part" -- "$picture" || [ $? -eq 99 ]
    [ -f "$kept.part" ] || cp "$picture" "$kept.part"
    mv "$kept.part" "$kept"
  fi
  cp "$kept" "$picture"
done
# The level pictures and the lists' previews follow the first download, all
# but the picture of the first run's board (the first level of mode 2).
first=$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["LevelDataList"][0]["image"])' "$to/Data/DataMode2.json")
find "$to/LevelImages" -maxdepth 1 -type f ! -name "$first.*" -exec mv -t "$later/LevelImages" {} +
mv "$to/Solver" "$deferred/Solver"
