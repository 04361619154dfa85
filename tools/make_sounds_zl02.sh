#!/usr/bin/env bash
# Makes level ZL02's sounds into assets/ZL02/sounds/ with sox and espeak-ng. A maintainer tool,
# not part of the build: run it after changing a sound and commit the files.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/sound_common.sh
OUT=assets/ZL02/sounds
mkdir -p "$OUT"
# Soft bell: pitch in semitones from A4, length in seconds, gain in dB.
bell() {
  local out=$1 semis=$2 len=$3 gain=${4:--8}
  genmix 2 "$out" synth "$len" sine "%$semis" sine "%$((semis + 12))" remix 1,2v0.3 gain "$gain" \
    fade h 0.004 "$len" "$(awk "BEGIN{print $len*0.9}")"
}
say() {
  local out=$1 text=$2 pitch=${3:-60}
  espeak-ng -v en+m3 -s 150 -p "$pitch" -w "$TMP/say_raw.wav" "$text"
  "${SOX[@]}" "$TMP/say_raw.wav" -r "$RATE" -c 1 -b 16 "$out" norm -2
}

# The doctor: "Ready, go!" at the first OK.
say "$OUT/readygo.wav" "Ready? Go!" 55
# A patient's "ow".
say "$OUT/ao.wav" "Ow!" 75
say "$OUT/yes.wav" "Yes!" 70
# A pop-up slides open: a soft whoosh and a rising blip.
gen "$TMP/wh.wav" synth 0.35 pinknoise gain -9 fade t 0.15 0.35 0.2 highpass 600 lowpass 4000
gen "$TMP/blip.wav" synth 0.15 sine 500-1200 gain -9 fade q 0.005 0.15 0.1
"${SOX[@]}" -m "$TMP/wh.wav" "$TMP/blip.wav" "$OUT/panel.wav" norm -3
# All done: three rising bells.
gen "$TMP/o1.wav" synth 0.15 sine %3 gain -8 fade q 0.005 0.15 0.1
gen "$TMP/o2.wav" synth 0.15 sine %7 gain -8 fade q 0.005 0.15 0.1
gen "$TMP/o3.wav" synth 0.4 sine %10 gain -8 fade q 0.005 0.4 0.3
"${SOX[@]}" "$TMP/o1.wav" "$TMP/o2.wav" "$TMP/o3.wav" "$OUT/over.wav" norm -3
# A tool is picked up: a short wooden knock.
gen "$OUT/down.wav" synth 0.09 sine 300-160 gain -6 fade q 0.003 0.09 0.06

# Background music: a calm hospital tune on a soft sine in C major at 96 beats a minute, eight
# bars, made to loop without a gap.
E=0.3125
MELODY=(-9 -5 -2 +  -5 -9 -7 +   -5 -2 3 +   -2 + + r
        -9 -5 -2 3  2 -2 -5 +    -7 -5 -9 -7  -9 + + r)
melody "$TMP/melody.wav"
"${SOX[@]}" "$TMP/melody.wav" -C 1 "$OUT/music.ogg"
ls -l "$OUT"
