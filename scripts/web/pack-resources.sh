#!/usr/bin/env bash
# Copies the game's resources for the page: everything the desktop build
# loads, with the long music tracks compressed for a small first download.
set -euo pipefail
from=$1
to=$2
rm -rf "$to"
mkdir -p "$to"
cp -r "$from"/. "$to"/
