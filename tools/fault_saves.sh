#!/bin/sh
# Plays the whole game headless (save_driver fault) once for each storage step of the play,
# with that one step failing once (an input/output error at a read, a temporary file, a write,
# a sync, a rename...), quits from the field, launches again and checks the saves (save_driver
# check): every element made is held, money and hints agree with it. Counts the results.
#
#   tools/fault_saves.sh BUILD_DIR [JOBS]
#
# Each play starts from no saves, in a directory of its own.
set -u
build=${1:?build directory}
jobs=${2:-${JOBS:-4}}
driver="$build/save_driver"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir "$work/count"
steps=$("$driver" --saves "$work/count" fault 0 "$work/count.log" 2>/dev/null | sed -n 's/^steps //p')
if [ -z "$steps" ]; then
    echo "fault_saves: the play without a fault did not run"
    exit 2
fi

# One play with step $1 failing, then the check: prints "STEP KIND ok ..." or "STEP KIND FAIL ...".
one='dir="$0/run$1"
mkdir "$dir"
kind=$("$2" --saves "$dir/data" fault "$1" "$dir/made.log" 2>/dev/null | awk "{ print \$3 }")
out=$("$2" --saves "$dir/data" check "$dir/made.log" 2>/dev/null)
echo "$1 $kind $out"
rm -rf "$dir"'
seq 1 "$steps" | xargs -P "$jobs" -I{} sh -c "$one" "$work" {} "$driver" >"$work/results"

bad=$(grep -c ' FAIL' "$work/results")
lost=$(grep ' FAIL' "$work/results" | grep -o '\[lost [^]]*\]' | wc -l)
# Each play that is not consistent, with its lost elements counted.
grep ' FAIL' "$work/results" | sort -n | awk '{
    lost = 0; rest = ""
    for (i = 4; i <= NF; ++i) {
        if ($i == "[lost") { ++lost; ++i; continue }
        rest = rest " " $i
    }
    print "step " $1 " (" $2 "):" rest (lost ? " [" lost " lost]" : "")
}'
echo "$steps steps, one failing in each play: $((steps - bad)) plays consistent, $bad not; $lost elements lost in all"
for kind in Read MakeDir CreateTemp Write Sync Rename DirSync Remove; do
    n=$(grep -c " $kind " "$work/results")
    [ "$n" -eq 0 ] && continue
    b=$(grep " $kind " "$work/results" | grep -c ' FAIL')
    echo "  $kind: $n plays, $b not consistent"
done
[ "$bad" -eq 0 ]
