#!/bin/bash
# Runs the game program with no game data on an input script that closes its
# window after some frames: the program must end by itself, cleanly, and
# leave its detection file.
set -u
script="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# A copy of its own: the program's folder is where it writes its detection.
program="$work/gameapp"
cp "$1" "$program"
export XDG_DATA_HOME="$work/data"
detection="$work/detect_config.dsc"

timeout 100 "$program" -input.script "$script" >"$work/out.txt" 2>&1
status=$?

fail() {
    echo "FAIL: $*"
    echo "--- program output ---"
    head -c 4000 "$work/out.txt"
    exit 1
}
[ "$status" -ne 124 ] || fail "the script did not close the program"
[ "$status" -eq 0 ] || fail "exit status $status"
[ -s "$detection" ] || fail "no $detection"
grep -q "GraphicsQuality" "$detection" || fail "the detection file lacks its profile"
if grep -q "input script" "$work/out.txt"; then
    fail "the input script was not taken whole"
fi
echo "gameapp played its input script and closed cleanly"
