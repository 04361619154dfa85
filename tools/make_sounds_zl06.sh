#!/usr/bin/env bash
# Makes level ZL06's sounds into assets/ZL06/sounds/ with sox and espeak-ng. A maintainer tool,
# not part of the build: run it after changing a sound and commit the files.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/sound_common.sh
OUT=assets/ZL06/sounds
mkdir -p "$OUT"
voice() {
  local out=$1 text=$2 pitch=${3:-80}
  bell "$TMP/c1.wav" 12 0.12 -10
  bell "$TMP/c2.wav" 19 0.3 -10
  espeak-ng -v en+f4 -s 150 -p "$pitch" -w "$TMP/say_raw.wav" "$text"
  "${SOX[@]}" "$TMP/say_raw.wav" -r "$RATE" -c 1 -b 16 "$TMP/word.wav" norm -2
  rest "$TMP/gap.wav" 0.03
  "${SOX[@]}" "$TMP/c1.wav" "$TMP/c2.wav" "$TMP/gap.wav" "$TMP/word.wav" "$out" norm -3
}

# The two praise voices of a finished tool.
voice "$OUT/enter_guo.wav" "Purr-fect!" 85
voice "$OUT/drink.wav" "Well done!" 80

# A wrong fruit: a low double buzz.
gen "$TMP/bz1.wav" synth 0.14 square 180 gain -16 fade q 0.005 0.14 0.03
rest "$TMP/bzgap.wav" 0.05
"${SOX[@]}" "$TMP/bz1.wav" "$TMP/bzgap.wav" "$TMP/bz1.wav" "$OUT/cwu.wav" norm -4

# A panel comes or goes: a soft whoosh with a rising blip.
gen "$TMP/wh.wav" synth 0.4 pinknoise gain -8 fade t 0.15 0.4 0.25 highpass 500 lowpass 4000
gen "$TMP/blip.wav" synth 0.12 sine 500-1300 gain -10 fade q 0.005 0.12 0.08
rest "$TMP/bpad.wav" 0.2
"${SOX[@]}" "$TMP/bpad.wav" "$TMP/blip.wav" "$TMP/blipd.wav"
"${SOX[@]}" -m "$TMP/wh.wav" "$TMP/blipd.wav" "$OUT/panel.wav" norm -3

# Background music: a bouncy tune on a music box over a walking bass, eight bars in G major at
# 104 beats a minute, made to loop without a gap.
E=0.288  # one eighth note
MELODY=(-2 2 5 2  7 + 5 2   0 3 7 3   5 + + r
        -2 2 5 9  7 5 2 0   3 2 0 -3  -2 + + r)
BASS=(-26 -26 -21 -21 -26 -26 -21 -26)
music_loop "$OUT/music.ogg" -14

ls -l "$OUT"
