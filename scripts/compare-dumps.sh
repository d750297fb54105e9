#!/usr/bin/env bash
# Plays the scripted runs of tests/dumps with two builds of the game and
# compares every `dump` they write: the same scripts, seeds and fixed frame
# time must give the same visible state, field by field (only the wall clock
# may differ: "realtime" and the retention time stamps). Used to show that a rework changed no behaviour:
#   scripts/compare-dumps.sh OLD/tessaly NEW/tessaly
# Each binary finds its resources beside it, as the game always does.
set -euo pipefail
cd "$(dirname "$0")/.."
old="$(realpath "$1")"
new="$(realpath "$2")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# name, then the options of its run
runs=(
  "tutorial|--seed 3"
  "taps3x3|--seed 11 --level 1:0"
  "shuffled14|--seed 7 --level 1:58"
  "timedlost|--seed 5 --level 1:1 --ads house --ad-seconds 2"
)

play() {  # binary, output folder, run
  local binary="$1" out="$2" name="${3%%|*}" options="${3#*|}"
  mkdir -p "$out/$name"
  sed "s#DIR#$out/$name#g" "tests/dumps/$name.txt" > "$out/$name.txt"
  # shellcheck disable=SC2086
  "$binary" --headless --data-dir "$out/$name/data" --fixed-dt 0.0166667 $options \
    --script "$out/$name.txt" > "$out/$name.log" 2>&1 || { cat "$out/$name.log"; exit 1; }
}

for run in "${runs[@]}"; do
  play "$old" "$work/old" "$run"
  play "$new" "$work/new" "$run"
done

python3 - "$work/old" "$work/new" <<'PY'
import json, pathlib, sys
old, new = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
def differences(a, b, path=""):
    if isinstance(a, dict) and isinstance(b, dict):
        for key in sorted(set(a) | set(b)):
            if key in ("realtime", "FIRST_TIME_STAMP_KEY", "LAST_TIME_STAMP_KEY"):
                continue
            if key not in a or key not in b:
                yield f"{path}/{key}: only in {'new' if key in b else 'old'}"
            else:
                yield from differences(a[key], b[key], f"{path}/{key}")
    elif isinstance(a, list) and isinstance(b, list) and len(a) == len(b):
        for i, (x, y) in enumerate(zip(a, b)):
            yield from differences(x, y, f"{path}[{i}]")
    elif a != b:
        yield f"{path}: {json.dumps(a)[:120]} != {json.dumps(b)[:120]}"
dumps = sorted(p.relative_to(old) for p in old.glob("*/*.json"))
failed = False
for dump in dumps:
    found = list(differences(json.loads((old / dump).read_text()), json.loads((new / dump).read_text())))
    print(f"{'same' if not found else 'DIFFERENT'}: {dump}")
    for line in found[:20]:
        print("   ", line)
    failed = failed or bool(found)
if not dumps:
    print("no dumps were written"); failed = True
sys.exit(1 if failed else 0)
PY
