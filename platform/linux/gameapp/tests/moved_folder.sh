#!/bin/bash
# The shared build's program folder copied whole to another place, as a
# player moves or copies an installed game, and played from there: the copy
# runs its own libraries and plug-ins (each finds the others beside itself)
# and plays the demo's walk to its end, with status 0 and no report; then,
# without a logic SDK it can load, it names the SDK once as the cause of the
# logic it leaves out and still plays.
#   moved_folder.sh <program folder> <walk script> <script closing after some frames>
set -u
folder="$1"
walk="$2"
close="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
copy="$work/moved"
cp -a "$folder" "$copy"
export XDG_DATA_HOME="$work/home"

fail() {
    echo "FAIL: $*"
    echo "--- program output ---"
    head -c 6000 "$work/out.txt"
    exit 1
}

# The engine's warnings and errors, and an allocator's listing of what was
# left allocated at the exit.
reports() {
    grep -E "Warning:|Fatal error:|^Error:|Dumping allocations for|End of allocations for|Dumping page statistics for|Allocations Pagellocator" \
        "$work/out.txt"
}

# The walk, as the run command plays it, with the dynamic loader's trace of
# every library it starts.
LD_DEBUG=files LD_DEBUG_OUTPUT="$work/loader" timeout 900 "$copy/gameapp" -input.script "$walk" \
    -input.frame_time 20 -platform.save_dir "$work/saves/" -Detection.GameOptions.GraphicsQuality 2 \
    >"$work/out.txt" 2>&1
status=$?
[ "$status" -eq 0 ] || fail "the walk from the moved folder ended with status $status"
[ -z "$(reports)" ] || fail "the walk from the moved folder reported: $(reports | head -5)"
started="$(cat "$work"/loader.* | sed -n 's/.*calling init: //p' | sort -u)"
grep -qxF "$copy/ozm_ai_w6_rd.so" <<<"$started" || fail "the moved folder's plug-ins were not loaded"
grep -qxF "$copy/libozm_tavik.so" <<<"$started" || fail "the moved folder's libraries were not loaded"
original="$(grep -F "$folder/" <<<"$started")"
[ -z "$original" ] || fail "the copy ran the original folder's libraries: $original"

# Without the SDK, and with a file in its place that is no library: one
# line names it, why it cannot be used and what it keeps out; the program
# plays on without logic and ends as its script tells.
rm "$copy/ozm_aisdk_rd.so"
for fault in "is missing" "could not be loaded: file too short"; do
    timeout 120 "$copy/gameapp" -input.script "$close" >"$work/out.txt" 2>&1
    status=$?
    [ "$status" -eq 0 ] || fail "the moved program whose SDK $fault ended with status $status"
    sdk_line="Warning: The logic SDK ozm_aisdk ($copy/ozm_aisdk_rd.so) $fault; the logic libraries "
    grep -qF "$sdk_line" "$work/out.txt" || fail "the SDK that $fault is not named"
    [ "$(reports | wc -l)" -eq 1 ] || fail "the SDK that $fault is told with more than one line: $(reports | head -5)"
    echo "not a library" >"$copy/ozm_aisdk_rd.so"
done
echo "the moved program folder ran its own libraries, played the walk and named its unusable SDK"
