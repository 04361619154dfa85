#!/usr/bin/env bash
# Makes level ZL04's sounds into assets/ZL04/sounds/ with sox and espeak-ng. A maintainer tool,
# not part of the build: run it after changing a sound and commit the files.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/sound_common.sh
OUT=assets/ZL04/sounds
mkdir -p "$OUT"
# Glassy tone: pitch in semitones from A4, length in seconds, gain in dB.
bell() {
  local out=$1 semis=$2 len=$3 gain=${4:--8}
  genmix 2 "$out" synth "$len" sine "%$semis" triangle "%$((semis + 12))" \
    remix 1,2v0.3 gain "$gain" fade h 0.004 "$len" "$(awk "BEGIN{print $len*0.9}")"
}
# A boy's voice saying a word with a little sparkle in front of it.
voice() {
  local out=$1 text=$2 pitch=${3:-60}
  espeak-ng -v en+m3 -s 145 -p "$pitch" -w "$TMP/raw.wav" "$text"
  "${SOX[@]}" "$TMP/raw.wav" -r "$RATE" -c 1 -b 16 "$TMP/word.wav" norm -2
  bell "$TMP/s1.wav" 12 0.1 -12
  bell "$TMP/s2.wav" 19 0.18 -12
  rest "$TMP/gap.wav" 0.04
  "${SOX[@]}" "$TMP/s1.wav" "$TMP/s2.wav" "$TMP/gap.wav" "$TMP/word.wav" "$out" norm -3
}

voice "$OUT/wow.wav" "Wow!" 70
voice "$OUT/super.wav" "Super!" 65
voice "$OUT/great.wav" "Great!" 60
voice "$OUT/goodjob.wav" "Good job!" 60
voice "$OUT/fantastic.wav" "Fantastic!" 65
voice "$OUT/nice.wav" "Nice!" 55

# A pop-up comes in: a soft rising swoosh with two bright notes on top.
gen "$TMP/wh.wav" synth 0.4 brownnoise gain -6 fade t 0.15 0.4 0.25 highpass 400 lowpass 3000
bell "$TMP/n1.wav" 7 0.12 -10
bell "$TMP/n2.wav" 14 0.2 -10
rest "$TMP/pad.wav" 0.12
"${SOX[@]}" "$TMP/pad.wav" "$TMP/n1.wav" "$TMP/n2.wav" "$TMP/notes.wav"
"${SOX[@]}" -m "$TMP/wh.wav" "$TMP/notes.wav" "$OUT/enter.wav" norm -3

# Background music: a light, bouncy tune in G major at 100 beats a minute, eight bars that loop.
E=0.3  # one eighth note
MELODY=(-2 2 5 2  7 + 5 r   2 5 3 2  0 + r r
        -2 2 5 9  7 5 2 +   0 3 2 0  -2 + + r)
melody "$TMP/melody.wav"
BASS=(-26 -21 -24 -26 -26 -29 -21 -26)  # G2 C3 A2 G2 G2 E2 C3 G2
bassline "$TMP/bass.wav" triangle -16 0.02 0.6
"${SOX[@]}" -m "$TMP/melody.wav" "$TMP/bass.wav" "$TMP/music.wav" norm -5
"${SOX[@]}" "$TMP/music.wav" -C 1 "$OUT/music.ogg"

ls -l "$OUT"
