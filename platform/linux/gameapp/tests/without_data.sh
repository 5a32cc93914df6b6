#!/bin/bash
# Runs the game program without its game data: no data folder beside it, a
# data folder on the command line that does not exist, one that is a file,
# and folders that hold no game (an empty one, one whose data.dsc is zeroed).
# Each start must end at once with status 1, naming what it looked for, and
# leave nothing in the program's folder.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/program_sandbox.sh" "$1"
rm -r "$work/program/data"
touch "$work/plain"
mkdir -p "$work/empty" "$work/zeroed"
head -c 200 /dev/zero >"$work/zeroed/data.dsc"

run() {
    local named="$1"
    shift
    timeout 60 "$program" "$@" >"$work/out.txt" 2>&1
    local status=$?
    [ "$status" -eq 1 ] || fail "without data ($*) the exit status is $status"
    grep -qF "$named" "$work/out.txt" || fail "the missing data ($*) is not named: $named"
    grep -q "gameapp: the game could not start" "$work/out.txt" || fail "the failed start ($*) is not told"
    found="$(cd "$work/program" && find . -mindepth 1)"
    [ "$found" = "./gameapp" ] || fail "the program's folder was written: $found"
}
run "No game data: neither the folder /exedir/data/ nor the bundle /exedir/data.ozmb exists"
run "No game data: neither the folder $work/missing/ nor the bundle $work/missing.ozmb exists" \
    -platform.data_dir "$work/missing"
run "No game data: $work/plain is a file" -platform.data_dir "$work/plain"
no_game="the first node \"w6_z01_n021\" is not in the game's data"
run "$no_game" -platform.data_dir "$work/empty/"
run "$no_game" -platform.data_dir "$work/zeroed/"
echo "gameapp refused to start without a game to play, naming why, with status 1"
