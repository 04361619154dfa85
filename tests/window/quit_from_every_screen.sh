#!/usr/bin/env bash
# Under an X server (xvfb-run): the real program opens each screen, is brought to the state that
# matters there (a hint on screen, a level's own pop-up gone), and is then quit, once by SIGTERM and
# once by closing its window. Every run must end with exit code 0.
# usage: quit_from_every_screen.sh PROGRAM
set -u
program=$1
here=$(dirname "$0")
. "$here/common.sh"
failures=0

# Stage units (375 by 512) to window pixels: the default window has the stage's shape.
press_at() { xdotool mousemove --window "$window" "$(($1 * width / 375))" "$(($2 * height / 512))"; }
tap() { press_at "$1" "$2"; xdotool mousedown 1 sleep 0.15 mouseup 1; }
drag_and_hold() {
  press_at "$1" "$2"; xdotool mousedown 1 sleep 0.2
  press_at $((($1 + $3) / 2)) $((($2 + $4) / 2)); sleep 0.2
  press_at "$3" "$4"; sleep 1.5; xdotool mouseup 1
}

# Brings a screen to what it is tested for; $1 is the screen.
act() {
  case $1 in
    level1) drag_and_hold 69 472 116 278 ;;  # the first tool over the patient: its hint shows
    level2) tap 225 285; sleep 1.5 ;;        # the heart level's doctor: OK, and the tray rises
  esac
}

for screen in start levels level1 level2 level3 level4 level5 level6; do
  for how in term close; do
    "$program" --scene "$screen" >/dev/null 2>"$XDG_DATA_HOME/err" &
    pid=$!
    window=$(window_of "$pid")
    if [ -z "$window" ]; then
      echo "FAIL $screen: no window"; failures=$((failures + 1)); kill "$pid" 2>/dev/null; wait "$pid"; continue
    fi
    eval "$(xdotool getwindowgeometry --shell "$window")"
    width=$WIDTH height=$HEIGHT
    sleep 3  # the slide in, the loading screen and the level's own entrance
    act "$screen"
    if [ "$how" = term ]; then kill -TERM "$pid"; else python3 "$here/close_window.py" "$window"; fi
    for _ in $(seq 300); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$pid" 2>/dev/null; then
      echo "FAIL $screen ($how): still running"; kill -KILL "$pid"
    fi
    wait "$pid"
    code=$?
    if [ "$code" -ne 0 ]; then
      echo "FAIL $screen ($how): exit code $code"; sed 's/^/    /' "$XDG_DATA_HOME/err"; failures=$((failures + 1))
    else
      echo "ok   $screen ($how)"
    fi
  done
done
exit $((failures > 0))
