#!/bin/sh
# Kills the headless game (save_driver play) with SIGKILL at random moments, launches it
# again each time to check its saves (save_driver check), and counts the results. Once every
# element is made the saves start afresh.
#
#   tools/kill_saves.sh BUILD_DIR [KILLS] [MAX_DELAY_MS]
#
# Not a test of timing: the delays only spread the kills over the play.
set -u
build=${1:?build directory}
kills=${2:-1000}
max_ms=${3:-600}
driver="$build/save_driver"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data"
log="$work/made.log"
: >"$log"
made=0
ok=0
bad=0
complete=0
i=0
while [ "$i" -lt "$kills" ]; do
    i=$((i + 1))
    "$driver" play "$log" 2>>"$work/driver.err" &
    pid=$!
    ms=$(awk -v r="$(od -An -N4 -tu4 /dev/urandom)" -v m="$max_ms" 'BEGIN { printf "%.3f", (r % m) / 1000 }')
    sleep "$ms"
    if kill -9 "$pid" 2>/dev/null; then :; else complete=$((complete + 1)); fi
    wait "$pid" 2>/dev/null
    if out=$("$driver" check "$log" 2>>"$work/check.err"); then
        ok=$((ok + 1))
    else
        bad=$((bad + 1))
        echo "kill $i after $ms s: $out"
    fi
    case "$out" in
    *money=131*)
        made=$((made + $(wc -l <"$log")))
        rm -rf "$XDG_DATA_HOME"
        : >"$log"
        ;;
    esac
done
made=$((made + $(wc -l <"$log")))
echo "$kills kills, $made elements made ($complete runs had ended first): $ok consistent, $bad not"
[ "$bad" -eq 0 ]
