#!/bin/sh
# The real game binary from a terminal with no display: the usage on --help and -h (stdout,
# status 0) and on an unknown option or a bad --frames (stderr, status 2); a run without a
# display ends at once with a message and a status other than 0, before it makes the save
# directory; SDL_VIDEODRIVER=offscreen still runs it; the renderer --software and GAME_RENDERER
# pick; and with GAME_TIMING set the timing lines reach a file as they happen, before the game
# ends.
#
#   run.sh GAME_BINARY WORK_DIR
set -u
GAME=${1:?usage: run.sh GAME_BINARY WORK_DIR}
WORK=${2:?usage: run.sh GAME_BINARY WORK_DIR}
rm -rf "$WORK"
mkdir -p "$WORK/home"
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER GAME_TIMING
export SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$WORK/data" HOME="$WORK/home"
SAVES="$WORK/data/tamurix"
FAILED=0

fail() {
  echo "FAIL: $*"
  FAILED=$((FAILED + 1))
}
# ok MESSAGE: printed when the row since the last ok passed.
SEEN=0
ok() {
  [ "$FAILED" -eq "$SEEN" ] && echo "ok: $*"
  SEEN=$FAILED
}

# run NAME TIMEOUT ARGS...: the game's status in $STATUS, its output in $WORK/NAME.out and .err.
run() {
  name=$1 secs=$2
  shift 2
  timeout "$secs" "$GAME" "$@" > "$WORK/$name.out" 2> "$WORK/$name.err"
  STATUS=$?
}

# usage_row STATUS STREAM ARGS...: the usage on STREAM (out or err), nothing on the other one,
# the status, and no save directory.
usage_row() {
  want=$1 stream=$2
  shift 2
  run usage 20 "$@"
  other=err
  [ "$stream" = err ] && other=out
  [ "$STATUS" -eq "$want" ] || fail "game $*: status $STATUS, not $want"
  grep -q "^usage: .*--frames N" "$WORK/usage.$stream" || fail "game $*: no usage on std$stream"
  grep -q "saves: $SAVES" "$WORK/usage.$stream" || fail "game $*: the usage does not name $SAVES"
  if [ "$stream" = out ]; then
    [ -s "$WORK/usage.err" ] && fail "game $*: wrote on stderr: $(head -n 3 "$WORK/usage.err")"
  else
    [ -s "$WORK/usage.out" ] && fail "game $*: wrote on stdout: $(head -n 3 "$WORK/usage.out")"
    grep -v "^usage: " "$WORK/usage.err" | head -n 1 | grep -q -- "$*\|--frames" ||
      fail "game $*: the first line does not say what is wrong"
  fi
  [ -e "$SAVES" ] && fail "game $*: made the save directory"
  rm -rf "$WORK/data"
  ok "game $* -> status $STATUS, usage on std$stream"
}

usage_row 0 out --help
usage_row 0 out -h
usage_row 0 out --software --help
usage_row 2 err --bogus
usage_row 2 err play_room
usage_row 2 err --frames
usage_row 2 err --frames x
usage_row 2 err --frames 3x
usage_row 2 err --frames -1
usage_row 2 err --frames --demo
usage_row 2 err --frames 99999999999999999999
grep -q -- "--frames 99999999999999999999 is too large" "$WORK/usage.err" || fail "--frames 99999999999999999999: not said to be too large"
ok "--frames 99999999999999999999 -> $(head -n 1 "$WORK/usage.err")"

# No display and nothing asking for an offscreen run.
run nodisplay 60 --frames 3
if [ "$STATUS" -eq 0 ] && grep -q "video driver:" "$WORK/nodisplay.out" &&
   ! grep -qi "video driver: \(offscreen\|dummy\)" "$WORK/nodisplay.out"; then
  echo "skipped: this machine has a display without X or Wayland ($(grep "video driver:" "$WORK/nodisplay.out"))"
  SEEN=$FAILED
else
  [ "$STATUS" -ne 0 ] && [ "$STATUS" -ne 124 ] || fail "no display: status $STATUS (124: still running)"
  grep -q "no display" "$WORK/nodisplay.err" || fail "no display: nothing said on stderr"
  [ -e "$SAVES" ] && fail "no display: made the save directory"
  [ -e "$HOME/.local/share/tamurix" ] && fail "no display: made a save directory under HOME"
  ok "no display -> status $STATUS: $(grep "no display" "$WORK/nodisplay.err")"
fi

# Asked for: the offscreen run that tools and tests use.
SDL_VIDEODRIVER=offscreen run offscreen 60 --software --frames 3
[ "$STATUS" -eq 0 ] || fail "SDL_VIDEODRIVER=offscreen: status $STATUS: $(grep -v ALSA "$WORK/offscreen.err" | head -n 3)"
[ -d "$SAVES" ] || fail "SDL_VIDEODRIVER=offscreen: the game made no save directory"
ok "SDL_VIDEODRIVER=offscreen -> status $STATUS"
rm -rf "$WORK/data"

# The renderer GAME_TIMING names: --software wins over GAME_RENDERER; a value that names no
# renderer is said once on stderr, with the ones there are, and auto is taken.
# renderer_row NAME RENDERER ARGS...: the renderer line in $RENDERER_USED.
renderer_row() {
  row=$1 asked=$2
  shift 2
  GAME_RENDERER=$asked SDL_VIDEODRIVER=offscreen GAME_TIMING=1 run "$row" 60 --frames 2 "$@"
  [ "$STATUS" -eq 0 ] || fail "GAME_RENDERER=$asked $*: status $STATUS: $(grep -v ALSA "$WORK/$row.err" | head -n 3)"
  RENDERER_USED=$(grep "^renderer: " "$WORK/$row.out")
  [ -n "$RENDERER_USED" ] || fail "GAME_RENDERER=$asked $*: no renderer line"
  rm -rf "$WORK/data"
}
renderer_row soft_option gl --software
echo "$RENDERER_USED" | grep -q "^renderer: software," || fail "GAME_RENDERER=gl --software: $RENDERER_USED"
grep -q GAME_RENDERER "$WORK/soft_option.err" && fail "GAME_RENDERER=gl --software: $(grep GAME_RENDERER "$WORK/soft_option.err")"
ok "GAME_RENDERER=gl --software -> $RENDERER_USED"
renderer_row auto auto
AUTO=$RENDERER_USED
renderer_row typo sofware
[ "$(grep -c "GAME_RENDERER=sofware names no renderer (software, gl or auto); taking auto" "$WORK/typo.err")" -eq 1 ] ||
  fail "GAME_RENDERER=sofware: not said once on stderr: $(grep -v ALSA "$WORK/typo.err" | head -n 3)"
[ "$RENDERER_USED" = "$AUTO" ] || fail "GAME_RENDERER=sofware: $RENDERER_USED, where auto takes $AUTO"
ok "GAME_RENDERER=sofware -> $(grep GAME_RENDERER "$WORK/typo.err"); $RENDERER_USED as with auto"

# Timing lines into a file while the game runs: they are there before it ends (it is killed).
SDL_VIDEODRIVER=offscreen GAME_TIMING=1 "$GAME" --software > "$WORK/timing.out" 2> "$WORK/timing.err" &
PID=$!
i=0
until grep -q "first frame shown" "$WORK/timing.out" || [ $i -ge 600 ] || ! kill -0 "$PID" 2>/dev/null; do
  i=$((i + 1))
  sleep 0.1
done
if kill -0 "$PID" 2>/dev/null; then
  kill -KILL "$PID"
  wait "$PID" 2>/dev/null
  grep -q "first frame shown" "$WORK/timing.out" ||
    fail "GAME_TIMING=1 into a file: no timing line in 60 s while the game ran ($(wc -l < "$WORK/timing.out") lines)"
  grep -q "^video started" "$WORK/timing.out" || fail "GAME_TIMING=1 into a file: no start-up line"
  ok "GAME_TIMING=1 into a file -> $(wc -l < "$WORK/timing.out") lines before the game was killed"
else
  fail "GAME_TIMING=1: the game ended by itself: $(grep -v ALSA "$WORK/timing.err" | head -n 3)"
fi

[ "$FAILED" -eq 0 ] || { echo "$FAILED failures"; exit 1; }
echo "PASS"
