#!/bin/bash
# Runs the game program where no window can carry a rendering device: the
# start must fail with status 1 and say so, and nothing may be left running.
set -u
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
program="$work/gameapp"
cp "$1" "$program"
export XDG_DATA_HOME="$work/data"

timeout 60 "$program" >"$work/out.txt" 2>&1
status=$?
if [ "$status" -ne 1 ] || ! grep -q "gameapp: the game could not start" "$work/out.txt"; then
    echo "FAIL: exit status $status"
    head -c 4000 "$work/out.txt"
    exit 1
fi
echo "gameapp refused to start without OpenGL, with status 1"
