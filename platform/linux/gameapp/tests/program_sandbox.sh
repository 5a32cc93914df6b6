# What the game program's tests share, sourced with the program's path as the
# first argument: a folder of their own, removed on exit, holding a program
# folder with a copy of the program and beside it a data folder empty but
# for the default first node's folder (without a node to enter the start
# fails), and the player's data home; `fail`, which shows the program's
# output; and the check of what a start leaves: the detection file in the
# player's data folder and nothing new in the program's folder.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/program/data/global/w6/z01/n021/w6_z01_n021"
program="$work/program/gameapp"
cp "$1" "$program"
program_folder="$(cd "$work/program" && find . -mindepth 1 | sort | tr '\n' ' ')"
export XDG_DATA_HOME="$work/home"
detection="$XDG_DATA_HOME/vardane-iv/detect_config.dsc"

fail() {
    echo "FAIL: $*"
    echo "--- program output ---"
    head -c 4000 "$work/out.txt"
    exit 1
}

check_detection() {
    [ -s "$detection" ] || fail "no $detection"
    grep -q "GraphicsQuality" "$detection" || fail "the detection file lacks its profile"
    check_program_folder
}

# The program's folder holds what it held before the run, and no more.
check_program_folder() {
    local found
    found="$(cd "$work/program" && find . -mindepth 1 | sort | tr '\n' ' ')"
    [ "$found" = "$program_folder" ] || fail "the program's folder was written: $found"
}
