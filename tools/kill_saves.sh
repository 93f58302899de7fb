#!/bin/sh
# Has the headless game (save_driver play) killed with SIGKILL at a random moment (its own
# timer sends it), launches it again each time to check its saves (save_driver check), and
# counts the results. Once every element is made the saves start afresh.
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
saves="$work/data"
mkdir -p "$saves"
log="$work/made.log"
: >"$log"
made=0
ok=0
bad=0
complete=0
i=0
while [ "$i" -lt "$kills" ]; do
    i=$((i + 1))
    us=$(od -An -N4 -tu4 /dev/urandom | awk -v m="$max_ms" '{ printf "%d", $1 % (m * 1000) + 1 }')
    "$driver" --saves "$saves" play "$log" "$us" 2>>"$work/driver.err"
    status=$?
    if [ "$status" -eq 0 ]; then
        complete=$((complete + 1))
    elif [ "$status" -ne 137 ]; then
        echo "kill $i: the driver ended with status $status"
        bad=$((bad + 1))
    fi
    if out=$("$driver" --saves "$saves" check "$log" 2>>"$work/check.err"); then
        ok=$((ok + 1))
    else
        bad=$((bad + 1))
        echo "kill $i after $us us: $out"
    fi
    case "$out" in
    *money=131*)
        made=$((made + $(wc -l <"$log")))
        rm -rf "$saves"
        mkdir -p "$saves"
        : >"$log"
        ;;
    esac
done
made=$((made + $(wc -l <"$log")))
echo "$((kills - complete)) kills in $kills runs ($complete ended before their kill), $made elements made: $ok checks consistent, $bad not"
[ "$bad" -eq 0 ]
