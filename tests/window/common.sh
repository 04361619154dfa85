# Shared by the window tests: a data folder of their own, and the wait for a program's window.
export SDL_AUDIODRIVER=dummy
# No earlier play changes what the screens show.
export XDG_DATA_HOME=$(mktemp -d)
trap 'rm -rf "$XDG_DATA_HOME"' EXIT

# Prints the X window of process $1 once it is mapped (nothing after a minute: a sanitizer build
# on a busy machine can take that long to open its window).
window_of() {
  local window="" until=$((SECONDS + 60))
  while [ "$SECONDS" -lt "$until" ]; do
    window=$(xdotool search --pid "$1" 2>/dev/null | tail -1)
    [ -n "$window" ] && break
    kill -0 "$1" 2>/dev/null || break
    sleep 0.1
  done
  echo "$window"
}

# What a program that shows no window is doing: its state, its threads' kernel waits, the
# windows the X server has.
describe_process() {
  [ -r "/proc/$1/status" ] || { echo "    (the process has ended)"; return; }
  grep -E '^(State|Threads):' "/proc/$1/status" | sed 's/^/    /'
  for t in /proc/$1/task/*; do echo "    thread ${t##*/}: $(cat "$t/comm" 2>/dev/null) waits in $(cat "$t/wchan" 2>/dev/null)"; done
  xdotool search --name . 2>/dev/null | while read -r w; do
    echo "    window $w: $(xdotool getwindowname "$w" 2>/dev/null) pid $(xdotool getwindowpid "$w" 2>/dev/null)"
  done
}
