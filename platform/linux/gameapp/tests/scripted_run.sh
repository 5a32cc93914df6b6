#!/bin/bash
# Runs the game program on an empty data folder with an input script that
# closes its window after some frames: the program must end by itself, cleanly, and
# leave its detection file.
set -u
script="$2"
source "$(dirname "${BASH_SOURCE[0]}")/program_sandbox.sh" "$1"

timeout 100 "$program" -input.script "$script" >"$work/out.txt" 2>&1
status=$?

[ "$status" -ne 124 ] || fail "the script did not close the program"
[ "$status" -eq 0 ] || fail "exit status $status"
check_detection
if grep -q "input script" "$work/out.txt"; then
    fail "the input script was not taken whole"
fi
echo "gameapp played its input script and closed cleanly"
