#!/bin/sh
# End-to-end check of the real binary in a virtual X server: the game opens on its language
# screen, English and then Play lead to the field, a click on the primary-substance folder's
# toggle where the first view shows it lays out its pieces, a drag on empty ground pans the
# view and the wheel zooms it, and closing the window ends the game cleanly (exit status 0).
# The game's saves go to the work directory.
#
#   run.sh GAME_BINARY [WORK_DIR]
#
# Exits 77 (skipped) when xvfb-run or xdotool is missing.
set -u
GAME=${1:?usage: run.sh GAME_BINARY [WORK_DIR]}
WORK=${2:-$(mktemp -d)}
HERE=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$WORK"

for tool in xvfb-run xdotool xwd convert; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is not installed (install xvfb, xdotool, x11-apps and imagemagick)"
    exit 77
  fi
done

if [ "${E2E_INNER:-}" != 1 ]; then
  E2E_INNER=1 exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" sh "$0" "$GAME" "$WORK"
fi

# --- inside the virtual display -------------------------------------------------------
fail() { echo "FAIL: $*"; [ -n "${PID:-}" ] && kill "$PID" 2>/dev/null; exit 1; }

shot() {
  xwd -root -silent > "$WORK/$1.xwd" || fail "xwd"
  convert "xwd:$WORK/$1.xwd" "$WORK/$1.png" || fail "convert"
  rm -f "$WORK/$1.xwd"
}

unset SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy GAME_TIMING=1 XDG_DATA_HOME="$WORK/data"
mkdir -p "$WORK/data"
"$GAME" > "$WORK/game.out" 2> "$WORK/game.err" &
PID=$!

WID=$(timeout 15 xdotool search --sync --onlyvisible --name Tamurix 2>/dev/null | head -n 1)
[ -n "$WID" ] || fail "no game window appeared"
sleep 1.5
shot language
# The language screen's English button, then the main menu's Play button (window points).
xdotool mousemove --window "$WID" 240 330 click 1 || fail "click"
sleep 0.7
shot menu
xdotool mousemove --window "$WID" 240 420 click 1 || fail "click"
sleep 1
# A release on Play puts the primary-substance folder at (240, 290) of the first view, its
# toggle 90 px above it, at once and without any panning.
eval "$(xdotool getwindowgeometry --shell "$WID")"
shot closed
# The closed toggle is a green disc around (240, 200) of the window: click its middle.
BOX=$(convert "$WORK/closed.png" -crop "120x120+$((X + 180))+$((Y + 140))" +repage -fuzz 8% \
      -fill black +opaque "rgb(46,160,67)" -format "%@" info: 2>/dev/null)
TW=${BOX%%x*} REST=${BOX#*x} TH=${REST%%+*} REST=${REST#*+} TX=${REST%%+*} TY=${REST#*+}
[ -n "$TW" ] && [ "$TW" -gt 10 ] 2>/dev/null || fail "no folder toggle in the first view ($BOX)"
TX=$((TX + 180)) TY=$((TY + 140))
echo "folder toggle at ($((TX + TW / 2)), $((TY + TH / 2)))"
xdotool mousemove --window "$WID" $((TX + TW / 2)) $((TY + TH / 2)) click 1 || fail "click"
sleep 1
shot start

# Not blank: a spread of grey levels and many colours.
SPREAD=$(convert "$WORK/start.png" -colorspace gray -format "%[fx:standard_deviation]" info:)
COLOURS=$(convert "$WORK/start.png" -format "%k" info:)
echo "start screenshot: grey spread $SPREAD, $COLOURS colours"
awk "BEGIN { exit !($SPREAD > 0.05) }" || fail "the window looks blank (spread $SPREAD)"
[ "$COLOURS" -gt 200 ] || fail "the window looks blank ($COLOURS colours)"

# Drag to pan, then wheel to zoom, inside the window.
xdotool mousemove --window "$WID" 400 760 || fail "mousemove"
xdotool mousedown 1
for step in 1 2 3 4 5 6 7 8 9 10; do
  xdotool mousemove_relative -- -15 -20
  sleep 0.04
done
xdotool mouseup 1
sleep 0.3
shot dragged
xdotool click 5 click 5 click 5
sleep 0.5
shot zoomed

DIFFM=$(compare -metric AE "$WORK/language.png" "$WORK/menu.png" null: 2>&1)
DIFF0=$(compare -metric AE "$WORK/closed.png[480x380+$X+$Y]" "$WORK/start.png[480x380+$X+$Y]" null: 2>&1)
DIFF1=$(compare -metric AE "$WORK/start.png" "$WORK/dragged.png" null: 2>&1)
DIFF2=$(compare -metric AE "$WORK/dragged.png" "$WORK/zoomed.png" null: 2>&1)
echo "pixels changed by choosing the language: $DIFFM, by opening the folder: $DIFF0, by the drag: $DIFF1, by the wheel: $DIFF2"
[ "${DIFFM%.*}" -gt 1000 ] || fail "the English button did not lead to the main menu"
[ "${DIFF0%.*}" -gt 20000 ] || fail "the click on the folder's toggle laid out no pieces"
[ "${DIFF1%.*}" -gt 1000 ] || fail "the drag did not pan the view"
[ "${DIFF2%.*}" -gt 1000 ] || fail "the wheel did not zoom the view"

PEAK=$(awk '/VmHWM/ { print $2, $3 }' "/proc/$PID/status" 2>/dev/null)
echo "peak memory of the game: $PEAK"

# Close the window as a window manager would; the game must end by itself, with status 0.
if command -v python3 >/dev/null 2>&1 && python3 "$HERE/close_window.py" "$WID"; then
  echo "asked the window to close"
else
  echo "python3 missing: ending the game with SIGTERM instead"
  kill -TERM "$PID"
fi
i=0
while kill -0 "$PID" 2>/dev/null; do
  i=$((i + 1))
  [ $i -gt 100 ] && fail "the game did not end within 10 s of closing its window"
  sleep 0.1
done
wait "$PID"
STATUS=$?
cat "$WORK/game.out"
[ "$STATUS" -eq 0 ] || { cat "$WORK/game.err"; fail "the game ended with status $STATUS"; }
echo "PASS: window shown, input handled, clean exit (screenshots in $WORK)"
exit 0
