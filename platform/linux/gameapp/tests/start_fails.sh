#!/bin/bash
# Runs the game program where no window can carry a rendering device: the
# start must fail with status 1 and say so, and nothing may be left running.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/program_sandbox.sh" "$1"

timeout 60 "$program" >"$work/out.txt" 2>&1
status=$?
if [ "$status" -ne 1 ] || ! grep -q "gameapp: the game could not start" "$work/out.txt"; then
    fail "exit status $status"
fi
echo "gameapp refused to start without OpenGL, with status 1"
