#!/usr/bin/env bash
# Fails, naming the files, when any of our C++ sources is not laid out as
# .clang-format says. Lay them out with: scripts/check-format.sh --fix
set -euo pipefail
cd "$(dirname "$0")/.."
format=clang-format-14
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
  "$format" -i "${files[@]}"
  exit 0
fi
if ! report=$("$format" --dry-run --Werror "${files[@]}" 2>&1); then
  echo "These files are not laid out as .clang-format says (scripts/check-format.sh --fix):" >&2
  grep -o '^[^: ]*:[0-9]*:[0-9]*: error' <<<"$report" | cut -d: -f1 | sort -u >&2
  exit 1
fi
