#!/usr/bin/env bash
# Plays the game's window with the mouse (xdotool) and takes screenshots (ImageMagick), for
# looking at a level as a child sees it. Window coordinates are pixels from its top left corner.
#   DISPLAY=:N tools/window_play.sh shot FILE.png
#   DISPLAY=:N tools/window_play.sh tap X Y | press X Y | release X Y
#   DISPLAY=:N tools/window_play.sh drag X1 Y1 X2 Y2 [HOLD_MS]
#   DISPLAY=:N tools/window_play.sh zl04-first6   (level 4 in a 405x553 window: tools 1 to 6)
set -euo pipefail
WID=$(xdotool search --name tinyclinic | head -1)
eval "$(xdotool getwindowgeometry --shell "$WID")"
move() { xdotool mousemove $((X + $1)) $((Y + $2)); }
drag() {
  local x1=$1 y1=$2 x2=$3 y2=$4 hold=${5:-0} i
  move "$x1" "$y1"; sleep 0.1; xdotool mousedown 1; sleep 0.1
  for i in 1 2 3 4 5 6 7 8 9 10; do
    move $((x1 + (x2 - x1) * i / 10)) $((y1 + (y2 - y1) * i / 10)); sleep 0.04
  done
  sleep "$(awk "BEGIN{print $hold/1000}")"
  xdotool mouseup 1
}
tap() { move "$1" "$2"; sleep 0.1; xdotool mousedown 1; sleep 0.1; xdotool mouseup 1; }
case $1 in
  shot) import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" "$2" ;;
  tap) tap "$2" "$3" ;;
  press) move "$2" "$3"; sleep 0.1; xdotool mousedown 1 ;;
  release) move "$2" "$3"; sleep 0.05; xdotool mouseup 1 ;;
  drag) shift; drag "$@" ;;
  zl04-first6)
    drag 103 505 202 239; sleep 1.2            # the hand takes his old glasses off
    drag 202 505 60 419; sleep 1.5             # the cloth opens the lens cleaning
    tap 136 410; sleep 0.5                     # the spray's advert badge
    drag 136 410 95 207 1000; sleep 0.6
    drag 136 410 315 236 1000; sleep 0.6
    drag 268 410 110 228 1000; sleep 0.6
    drag 268 410 277 196 1000; sleep 2
    drag 300 505 148 239; sleep 0.8            # eye drops
    drag 300 505 256 239; sleep 1.2
    tap 378 510; sleep 0.8                     # page 2
    drag 103 505 140 290 900; sleep 0.5        # cotton pad, held
    drag 103 505 265 290 900; sleep 1
    drag 202 505 148 213; sleep 0.8            # warm towel
    drag 202 505 256 213; sleep 1
    tap 300 505; sleep 0.5                     # the tweezers' advert badge
    drag 300 505 300 248; sleep 1.5
    tap 378 510; sleep 0.8 ;;                  # page 3
  *) echo "unknown command: $1" >&2; exit 1 ;;
esac
