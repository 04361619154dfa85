#!/usr/bin/env bash
# Makes the main pack's shared sounds into assets/main/sounds/ with sox (and espeak-ng for the
# spoken "Well done!"). A maintainer tool, not part of the build: run it after changing a sound and
# commit the files. The same sox/espeak-ng versions give byte-identical files on every run.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/sound_common.sh
OUT=assets/main/sounds
mkdir -p "$OUT"

# A note: tone (sine/pluck/square/...), pitch in semitones from A4 (440 Hz), length in seconds,
# gain in dB; a short attack and a soft release keep it free of clicks.
note() {
  local out=$1 kind=$2 semis=$3 len=$4 gain=${5:--6}
  gen "$out" synth "$len" "$kind" "%$semis" gain "$gain" fade q 0.004 "$len" "$(awk "BEGIN{print $len*0.6}")"
}

# Click sounds: short taps a child hears as "I pressed it".
genmix 2 "$OUT/click1.wav" synth 0.05 sine 1500 sine 3000 remix 1,2v0.5 gain -6 fade q 0.001 0.05 0.045 norm -3
gen "$OUT/click2.wav" synth 0.06 triangle 900-500 gain -4 fade q 0.001 0.06 0.05 norm -3
gen "$OUT/click3.wav" synth 0.08 pluck %15 gain -3 fade q 0.001 0.08 0.06 norm -3
gen "$OUT/click4.wav" synth 0.04 square 2200 lowpass 3000 gain -12 fade q 0.001 0.04 0.035 norm -3

# Effect 1, sparkle: a fast rising run of bell tones over a faint shimmer.
i=0
for s in 15 19 22 27 31; do
  bell "$TMP/sp$i.wav" "$s" 0.35 -10
  gen "$TMP/pad$i.wav" trim 0 "$(awk "BEGIN{print $i*0.06}")"
  "${SOX[@]}" "$TMP/pad$i.wav" "$TMP/sp$i.wav" "$TMP/spd$i.wav"
  i=$((i + 1))
done
gen "$TMP/shimmer.wav" synth 0.6 whitenoise highpass 6000 gain -30 fade q 0.05 0.6 0.4
"${SOX[@]}" -m "$TMP"/spd*.wav "$TMP/shimmer.wav" "$TMP/sparkle.wav"
"${SOX[@]}" "$TMP/sparkle.wav" "$OUT/effect1.wav" norm -3

# Effect 2, ding: one clear bell.
bell "$TMP/ding.wav" 22 1.2 -6
"${SOX[@]}" "$TMP/ding.wav" "$OUT/effect2.wav" norm -3

# Effect 3, pop: a quick upward blip.
gen "$OUT/effect3.wav" synth 0.09 sine 300-1400 gain -3 fade q 0.002 0.09 0.05

# Effect 4, whoosh: noise that swells and fades, brighter in the middle.
gen "$TMP/wh.wav" synth 0.5 pinknoise gain -6 fade t 0.22 0.5 0.28
"${SOX[@]}" "$TMP/wh.wav" "$OUT/effect4.wav" highpass 400 lowpass 3500 norm -4

# Effect 5, success: a bright rising arpeggio that lands on a held chord.
i=0
for s in 3 7 10; do
  note "$TMP/su$i.wav" pluck "$s" 0.12 -4
  i=$((i + 1))
done
note "$TMP/suA.wav" pluck 15 0.6 -4
note "$TMP/suB.wav" pluck 10 0.6 -8
note "$TMP/suC.wav" pluck 7 0.6 -8
"${SOX[@]}" -m "$TMP/suA.wav" "$TMP/suB.wav" "$TMP/suC.wav" "$TMP/suChord.wav"
"${SOX[@]}" "$TMP/su0.wav" "$TMP/su1.wav" "$TMP/su2.wav" "$TMP/suChord.wav" "$TMP/success.wav"
"${SOX[@]}" "$TMP/success.wav" "$OUT/effect5.wav" norm -3

# Photo: a camera shutter, a sharp click and the mirror's softer clack.
gen "$TMP/sh1.wav" synth 0.025 whitenoise highpass 2500 gain -4 fade q 0.001 0.025 0.02
rest "$TMP/shgap.wav" 0.07
gen "$TMP/sh2.wav" synth 0.045 whitenoise bandpass 1800 800 gain -2 fade q 0.001 0.045 0.035
"${SOX[@]}" "$TMP/sh1.wav" "$TMP/shgap.wav" "$TMP/sh2.wav" "$TMP/shutter.wav"
"${SOX[@]}" "$TMP/shutter.wav" "$OUT/photo.wav" norm -3

# Well done: a little brass fanfare (G4 C5 E5, then a held C major chord) and a voice saying it.
i=0
for s in -2 3 7; do
  gen "$TMP/fa$i.wav" synth 0.16 sawtooth "%$s" lowpass 2500 gain -14 fade q 0.01 0.16 0.05
  i=$((i + 1))
done
for s in 3 7 10 15; do
  gen "$TMP/fc$s.wav" synth 0.9 sawtooth "%$s" lowpass 2200 gain -18 fade q 0.02 0.9 0.5
done
"${SOX[@]}" -m "$TMP"/fc*.wav "$TMP/fchord.wav"
"${SOX[@]}" "$TMP/fa0.wav" "$TMP/fa1.wav" "$TMP/fa2.wav" "$TMP/fchord.wav" "$TMP/fanfare.wav"
espeak-ng -v en+f3 -s 140 -p 70 -w "$TMP/voice_raw.wav" "Well done!"
"${SOX[@]}" "$TMP/voice_raw.wav" -r "$RATE" -c 1 -b 16 "$TMP/voice.wav" norm -2
rest "$TMP/vgap.wav" 0.05
"${SOX[@]}" "$TMP/fanfare.wav" "$TMP/vgap.wav" "$TMP/voice.wav" "$TMP/welldone.wav" norm -3
"${SOX[@]}" "$TMP/welldone.wav" -C 2 "$OUT/welldone.ogg"

# Background music of the start scene and the level select: a gentle music-box tune over a soft
# bass, four bars in C major at 100 beats a minute, made to loop without a gap.
E=0.3  # one eighth note
# Melody as semitones from A4, "r" a rest, "+" holds the previous note one eighth longer.
MELODY=(3 7 10 7  8 12 10 +   7 10 8 5   3 5 7 +
        3 7 10 15 12 10 8 +   7 5 2 5    3 + + r)
BASS=(-21 -16 -14 -21)  # C3 F3 G3 C3, one every half bar
melody "$TMP/melody.wav"
BASS=("${BASS[@]}" "${BASS[@]}")
bassline "$TMP/bass.wav" triangle -16 0.02 0.6
"${SOX[@]}" -m "$TMP/melody.wav" "$TMP/bass.wav" "$TMP/music.wav" norm -4
"${SOX[@]}" "$TMP/music.wav" -C 1 "$OUT/music_main.ogg"

ls -l "$OUT"
