#!/bin/bash
# Starts the game program with no game data, waits until its window system
# has taken over the termination signal (from then on the signal arrives as
# the system's request to quit, the close box's path), asks it to quit, and
# checks that it ended cleanly with its detection file and save folder made.
set -u
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# A copy of its own: the program's folder is where it writes its detection.
program="$work/gameapp"
cp "$1" "$program"
export XDG_DATA_HOME="$work/data"
detection="$work/detect_config.dsc"

"$program" -graphic.title_window "Headless run" >"$work/out.txt" 2>&1 &
pid=$!

caught_term() {
    local mask
    mask=$(awk '/^SigCgt:/ {print $2}' "/proc/$pid/status" 2>/dev/null) || return 1
    [ -n "$mask" ] && (( (16#$mask >> 14) & 1 ))
}
for _ in $(seq 1 600); do
    caught_term && [ -d "$XDG_DATA_HOME/vardane-iv/save" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -TERM "$pid" 2>/dev/null
wait "$pid"
status=$?

fail() {
    echo "FAIL: $*"
    echo "--- program output ---"
    head -c 4000 "$work/out.txt"
    exit 1
}
[ "$status" -eq 0 ] || fail "exit status $status"
[ -s "$detection" ] || fail "no $detection"
grep -q "GraphicsQuality" "$detection" || fail "the detection file lacks its profile"
[ -d "$XDG_DATA_HOME/vardane-iv/save" ] || fail "no save folder"
echo "gameapp started and quit cleanly"
