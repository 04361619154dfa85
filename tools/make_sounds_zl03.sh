#!/usr/bin/env bash
# Makes level ZL03's sounds into assets/ZL03/sounds/ with sox and espeak-ng. A maintainer tool,
# not part of the build: run it after changing a sound and commit the files.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/sound_common.sh
OUT=assets/ZL03/sounds
mkdir -p "$OUT"
# A soft marimba-like tone: pitch in semitones from A4, length in seconds, gain in dB.
bell() {
  local out=$1 semis=$2 len=$3 gain=${4:--8}
  genmix 2 "$out" synth "$len" sine "%$semis" sine "%$((semis + 12))" \
    remix 1,2v0.3 gain "$gain" fade h 0.004 "$len" "$(awk "BEGIN{print $len*0.9}")"
}
# A child-like voice saying a word after two quick notes.
praise() {
  local out=$1 text=$2 pitch=${3:-80}
  bell "$TMP/p1.wav" 7 0.1 -10
  bell "$TMP/p2.wav" 14 0.22 -10
  espeak-ng -v en+f3 -s 145 -p "$pitch" -w "$TMP/raw.wav" "$text"
  "${SOX[@]}" "$TMP/raw.wav" -r "$RATE" -c 1 -b 16 "$TMP/word.wav" norm -2
  "${SOX[@]}" "$TMP/p1.wav" "$TMP/p2.wav" "$TMP/word.wav" "$out" norm -3
}

praise "$OUT/enter_guo.wav" "Hooray!" 85
praise "$OUT/drink.wav" "Ahh, better!" 80
praise "$OUT/great.wav" "Great!" 78
praise "$OUT/goodjob.wav" "Good job!" 82
praise "$OUT/fantastic.wav" "Fantastic!" 88
praise "$OUT/nice.wav" "Nice!" 74

# Something comes in: a breathy whoosh with a rising blip.
gen "$TMP/wh.wav" synth 0.5 brownnoise gain -6 fade t 0.25 0.5 0.25 highpass 300 lowpass 3000
gen "$TMP/blip.wav" synth 0.14 sine 500-1300 gain -10 fade q 0.005 0.14 0.09
rest "$TMP/pad.wav" 0.28
"${SOX[@]}" "$TMP/pad.wav" "$TMP/blip.wav" "$TMP/blipd.wav"
"${SOX[@]}" -m "$TMP/wh.wav" "$TMP/blipd.wav" "$OUT/enter.wav" norm -3
# The plate goes down (a tool is lifted) and comes up again (it is put back).
gen "$OUT/panel_down.wav" synth 0.16 sine 900-420 gain -8 fade q 0.004 0.16 0.1
gen "$OUT/panel_up.wav" synth 0.16 sine 420-900 gain -8 fade q 0.004 0.16 0.1

# Background music: a light, bouncy tune on the marimba over a soft bass, eight bars in C major
# at 100 beats a minute, made to loop without a gap.
E=0.3  # one eighth note
MELODY=(3 7 10 7  12 + 10 r   8 7 5 7   3 + + r
        3 7 10 12 15 + 12 10  8 10 7 5  3 + + r)
BASS=(-21 -16 -19 -21 -21 -16 -14 -21)
music_loop "$OUT/music.ogg" -15

ls -l "$OUT"
