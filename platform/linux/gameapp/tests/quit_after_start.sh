#!/bin/bash
# Starts the game program with no game data, waits until its window system
# has taken over the termination signal (from then on the signal arrives as
# the system's request to quit, the close box's path), asks it to quit, and
# checks that it ended cleanly with its detection file and save folder made.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/program_sandbox.sh" "$1"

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

[ "$status" -eq 0 ] || fail "exit status $status"
check_detection
[ -d "$XDG_DATA_HOME/vardane-iv/save" ] || fail "no save folder"
echo "gameapp started and quit cleanly"
