#!/bin/bash
# Starts the game program on an empty data folder, waits until it has taken
# over the signal (INT, TERM or HUP, the second argument; TERM by default:
# from then on the signal is a request to quit, the close box's path) and is
# on its way through the start, sends it, and checks that it ended cleanly,
# with status 0, its detection file and save folder made.
set -u
signal="${2:-TERM}"
source "$(dirname "${BASH_SOURCE[0]}")/program_sandbox.sh" "$1"

# A job started in the background has SIGINT ignored, which the program
# keeps: it starts here with the signals at their defaults.
env --default-signal=INT,TERM,HUP "$program" -graphic.title_window "Headless run" >"$work/out.txt" 2>&1 &
pid=$!

number=$(kill -l "$signal")
caught() {
    local mask
    mask=$(awk '/^SigCgt:/ {print $2}' "/proc/$pid/status" 2>/dev/null) || return 1
    [ -n "$mask" ] && (( (16#$mask >> (number - 1)) & 1 ))
}
for _ in $(seq 1 600); do
    caught && [ -d "$XDG_DATA_HOME/vardane-iv/save" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -"$signal" "$pid" 2>/dev/null
wait "$pid"
status=$?

[ "$status" -eq 0 ] || fail "exit status $status"
check_detection
[ -d "$XDG_DATA_HOME/vardane-iv/save" ] || fail "no save folder"
echo "gameapp started and quit cleanly on SIG$signal"
