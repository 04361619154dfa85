#!/usr/bin/env bash
# Under an X server of 1280 by 1024 (xvfb-run): screenshots of the level select in the default
# window, in full screen and in windows resized to a wide and a tall shape, for the check that
# round buttons stay round (WindowScreenshot.RoundButtonsStayRound). Also checks that a window
# asked for larger than the desktop is fitted to it with its shape kept.
# usage: shoot_round_buttons.sh PROGRAM OUTDIR
set -u
program=$1
out=$2
mkdir -p "$out"
. "$(dirname "$0")/common.sh"
failures=0

# Opens the level select with the given options; leaves pid and window set. A program whose
# window has not shown within the wait is described, ended and started once more: under a full
# parallel test run one such start in a few hundred has been seen, never when run alone.
open_game() {
  local try
  for try in 1 2; do
    "$program" --scene levels "$@" >/dev/null 2>"$XDG_DATA_HOME/err" &
    pid=$!
    window=$(window_of "$pid")
    [ -n "$window" ] && return
    echo "no window for $* (start $try):"; sed 's/^/    /' "$XDG_DATA_HOME/err"
    describe_process "$pid"
    kill -KILL "$pid" 2>/dev/null; wait "$pid"
  done
  echo "FAIL: no window for $*"; failures=$((failures + 1))
}
quit_game() {
  kill -TERM "$pid"
  wait "$pid" || { echo "FAIL: exit code $? for $1"; failures=$((failures + 1)); }
}
# name [resize W H] -- program options
shoot() {
  local name=$1; shift
  local size=""
  if [ "${1:-}" = resize ]; then size="$2 $3"; shift 3; fi
  open_game "$@"
  [ -n "$window" ] || return
  sleep 2.5
  if [ -n "$size" ]; then xdotool windowsize "$window" $size; sleep 1.5; fi
  import -window "$window" "$out/$name.png"
  quit_game "$name"
}

shoot default
shoot fullscreen --fullscreen
shoot resized-wide resize 700 400
shoot resized-tall resize 400 800

open_game --window 1080x1476
if [ -n "$window" ]; then
  eval "$(xdotool getwindowgeometry --shell "$window")"
  # 1080 by 1476 on a 1024-high desktop: the same shape, within the desktop.
  if [ "$HEIGHT" -gt 1024 ] || [ $((WIDTH * 1476 - HEIGHT * 1080)) -gt $((1476 * 2)) ] ||
     [ $((HEIGHT * 1080 - WIDTH * 1476)) -gt $((1476 * 2)) ]; then
    echo "FAIL: --window 1080x1476 opened ${WIDTH}x${HEIGHT}"; failures=$((failures + 1))
  fi
  quit_game window-fit
fi
exit $((failures > 0))
