#!/bin/sh
# Measures what the real game binary costs in a real window: CPU time (the kernel's own
# accounting in /proc/PID/stat) over a number of seconds on the language screen, the main
# menu, the field and its pause menu, and the peak resident memory. Runs under a virtual X
# server and drives the window with xdotool, as the window test does. A measurement to run by
# hand and to quote, not a test: it prints figures and checks nothing.
#
#   bench/window_cpu.sh GAME_BINARY [SECONDS]
#
# Environment:
#   ZOOM=N     after the field's figure, N wheel turns out and back in (default 0), then the
#              memory again; ZOOM_CYCLES=K does that K times (default 1)
#   TRIPS=N    after that, N trips from the field to the main menu and back (default 0), then
#              the memory again
#   PERF=FILE  also record a perf profile of the idle field into FILE (needs perf; PERF_OPTS
#              replaces its default options, -g)
#   GAME_RENDERER is passed on (the default picks the software renderer where there is no GPU).
set -u
GAME=${1:?usage: window_cpu.sh GAME_BINARY [SECONDS]}
SECS=${2:-10}
for tool in xvfb-run xdotool; do
  command -v "$tool" >/dev/null 2>&1 || { echo "needs $tool (install xvfb and xdotool)"; exit 1; }
done
if [ "${WINDOW_CPU_INNER:-}" != 1 ]; then
  WINDOW_CPU_INNER=1 exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" sh "$0" "$GAME" "$SECS"
fi

WORK=$(mktemp -d)
unset SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$WORK/data"
mkdir -p "$WORK/data"
"$GAME" > "$WORK/game.out" 2> "$WORK/game.err" &
PID=$!
trap 'kill "$PID" 2>/dev/null; rm -rf "$WORK"' EXIT

WID=$(timeout 15 xdotool search --sync --onlyvisible --name Tamurix 2>/dev/null | head -n 1)
[ -n "$WID" ] || { echo "no game window appeared"; cat "$WORK/game.err"; exit 1; }
TICK=$(getconf CLK_TCK)

# utime + stime of the game, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$PID/stat"; }
measure() {
  before=$(cpu_ticks)
  sleep "$SECS"
  after=$(cpu_ticks)
  awk -v a="$before" -v b="$after" -v t="$TICK" -v s="$SECS" -v what="$1" \
    'BEGIN { printf "%-26s %5.1f %% of one core\n", what, 100 * (b - a) / t / s }'
}
memory() {
  awk -v what="$1" '/VmRSS/ { rss = $2 } /VmHWM/ { hwm = $2 }
    END { printf "%-26s %6.1f MB resident, peak %6.1f MB\n", what, rss / 1024, hwm / 1024 }' "/proc/$PID/status"
}
click() { xdotool mousemove --window "$WID" "$1" "$2" click 1; }

sleep 2
measure "language screen"
click 240 330   # English
sleep 1
measure "main menu"
click 240 420   # Play
sleep 2
measure "field, idle"
memory "field, normal play"
if [ -n "${PERF:-}" ]; then
  perf record ${PERF_OPTS:--g} -o "$PERF" -p "$PID" -- sleep 5 > /dev/null 2>&1 && echo "profile of the idle field in $PERF"
fi

ZOOM=${ZOOM:-0}
if [ "$ZOOM" -gt 0 ]; then
  xdotool mousemove --window "$WID" 240 400
  cycle=0
  while [ $cycle -lt "${ZOOM_CYCLES:-1}" ]; do
    i=0
    while [ $i -lt "$ZOOM" ]; do xdotool click 5; sleep 0.05; i=$((i + 1)); done
    [ $cycle -eq 0 ] && measure "field, zoomed out"
    i=0
    while [ $i -lt "$ZOOM" ]; do xdotool click 4; sleep 0.05; i=$((i + 1)); done
    cycle=$((cycle + 1))
  done
  sleep 1
  memory "after zooming"
fi

TRIPS=${TRIPS:-0}
i=0
while [ $i -lt "$TRIPS" ]; do
  click 440 120   # the field's exit
  sleep 0.5
  click 240 420   # Play
  sleep 0.7
  i=$((i + 1))
done
[ "$TRIPS" -gt 0 ] && memory "after $TRIPS menu trips"

click 440 40    # the field's pause button
sleep 1
measure "pause menu"
memory "pause menu"
exit 0
