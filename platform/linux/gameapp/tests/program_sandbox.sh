# What the game program's tests share, sourced with the program's path as the
# first argument: a folder of their own, removed on exit, holding a copy of
# the program (the program's folder is where it writes its detection) and its
# data home; `fail`, which shows the program's output; and the check of the
# detection file the program writes as it starts.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
program="$work/gameapp"
cp "$1" "$program"
export XDG_DATA_HOME="$work/data"
detection="$work/detect_config.dsc"

fail() {
    echo "FAIL: $*"
    echo "--- program output ---"
    head -c 4000 "$work/out.txt"
    exit 1
}

check_detection() {
    [ -s "$detection" ] || fail "no $detection"
    grep -q "GraphicsQuality" "$detection" || fail "the detection file lacks its profile"
}
