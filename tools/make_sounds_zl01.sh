#!/usr/bin/env bash
# Makes level ZL01's sounds into assets/ZL01/sounds/ with sox and espeak-ng. A maintainer tool,
# not part of the build: run it after changing a sound and commit the files.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/sound_common.sh
OUT=assets/ZL01/sounds
mkdir -p "$OUT"
# A short rising chime in front of a voice.
chime() {
  local out=$1
  bell "$TMP/c1.wav" 10 0.12 -10
  bell "$TMP/c2.wav" 15 0.12 -10
  bell "$TMP/c3.wav" 19 0.3 -10
  "${SOX[@]}" "$TMP/c1.wav" "$TMP/c2.wav" "$TMP/c3.wav" "$out"
}
voice() {
  local out=$1 text=$2 pitch=${3:-80}
  chime "$TMP/chime.wav"
  say "$TMP/word.wav" "$text" "$pitch"
  rest "$TMP/gap.wav" 0.03
  "${SOX[@]}" "$TMP/chime.wav" "$TMP/gap.wav" "$TMP/word.wav" "$out" norm -3
}

# The praise voices the baby panel draws from, and the "nice" of a finished tool.
voice "$OUT/enter_guo.wav" "Wow!" 85
voice "$OUT/drink.wav" "Yummy!" 90
voice "$OUT/great.wav" "Great!" 80
voice "$OUT/goodjob.wav" "Good job!" 80
voice "$OUT/fantastic.wav" "Fantastic!" 85
voice "$OUT/nice.wav" "Nice!" 75

# Something comes in: a soft whoosh with a bright blip on top.
gen "$TMP/wh.wav" synth 0.45 pinknoise gain -8 fade t 0.2 0.45 0.25 highpass 500 lowpass 4000
gen "$TMP/blip.wav" synth 0.12 sine 600-1500 gain -10 fade q 0.005 0.12 0.08
rest "$TMP/bpad.wav" 0.25
"${SOX[@]}" "$TMP/bpad.wav" "$TMP/blip.wav" "$TMP/blipd.wav"
"${SOX[@]}" -m "$TMP/wh.wav" "$TMP/blipd.wav" "$OUT/enter.wav" norm -3

# Background music: a slow lullaby on a music box over a soft bass, eight bars in F major at
# 84 beats a minute, made to loop without a gap.
E=0.357  # one eighth note
# Melody as semitones from A4, "r" a rest, "+" holds the previous note one eighth longer.
MELODY=(0 3 5 +  3 0 -2 +   -4 -2 0 3   -2 + + r
        0 3 5 8  7 5 3 +    0 -2 -4 -2  -4 + + r)
BASS=(-28 -23 -26 -28 -28 -23 -21 -28)  # F2 Bb2 G2 F2 F2 Bb2 C3 F2
music_loop "$OUT/music.ogg" -14

ls -l "$OUT"
