#!/usr/bin/env bash
# Makes level ZL05's sounds into assets/ZL05/sounds/ with sox and espeak-ng. A maintainer tool,
# not part of the build: run it after changing a sound and commit the files.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/sound_common.sh
OUT=assets/ZL05/sounds
mkdir -p "$OUT"

# "Ready, go!" after a rising chime.
bell "$TMP/c1.wav" 7 0.1 -10
bell "$TMP/c2.wav" 12 0.18 -10
say "$TMP/go.wav" "Ready, go!" 85
"${SOX[@]}" "$TMP/c1.wav" "$TMP/c2.wav" "$TMP/go.wav" "$OUT/readygo.wav" norm -3
say "$TMP/yes.wav" "Yes!" 90
"${SOX[@]}" "$TMP/yes.wav" "$OUT/YES_fx.wav" norm -3
# A pop-up swooshes open (rising) and closed (falling).
gen "$OUT/panelOut.wav" synth 0.3 sine 300-1200 gain -8 fade q 0.01 0.3 0.12
gen "$OUT/panelClose.wav" synth 0.25 sine 1100-300 gain -8 fade q 0.01 0.25 0.1
# A tool is put down (low tock) or picked up (high tick).
gen "$OUT/letGoTool.wav" synth 0.1 sine 420-260 gain -6 fade q 0.003 0.1 0.06
gen "$OUT/downTool.wav" synth 0.08 sine 700-1000 gain -6 fade q 0.003 0.08 0.05
# Applause: bursts of filtered noise.
parts=()
for i in 0 1 2 3 4 5 6 7 8 9 10 11; do
  gen "$TMP/clap$i.wav" synth 0.05 whitenoise gain -6 highpass 900 fade q 0.002 0.05 0.04
  rest "$TMP/gap$i.wav" "0.0$((3 + i % 5))"
  parts+=("$TMP/clap$i.wav" "$TMP/gap$i.wav")
done
"${SOX[@]}" "${parts[@]}" "$TMP/claps1.wav"
"${SOX[@]}" "$TMP/claps1.wav" "$TMP/claps1.wav" "$TMP/claps2.wav" reverse
"${SOX[@]}" -m "$TMP/claps2.wav" "$TMP/claps2.wav" "$OUT/applause.wav" reverse norm -3 fade q 0 0 0.4
# Water: a soft hiss that loops.
gen "$OUT/water.wav" synth 1.0 pinknoise gain -14 highpass 1500 lowpass 7000 fade q 0.02 1.0 0.02
# Eject: a springy boing.
gen "$OUT/eject.wav" synth 0.35 sine 200-600 gain -6 tremolo 18 60 fade q 0.005 0.35 0.2
# Background music: a bouncy little tune, eight bars in G major, made to loop without a gap.
E=0.3
MELODY=(-2 2 5 2  7 + 5 2   0 3 7 3  5 + + r
        -2 2 5 9  7 5 2 +   0 -2 -5 -2  -2 + + r)
BASS=(-26 -26 -21 -21 -26 -26 -21 -26)
music_loop "$OUT/music.ogg" -14
ls -l "$OUT"
