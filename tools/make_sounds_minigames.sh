#!/usr/bin/env bash
# Makes the mini-games' sounds into assets/XY001/sounds, assets/XY002/sounds and
# assets/XY004/sounds with sox (and espeak-ng for the spoken words). A maintainer tool, not part
# of the build: run it after changing a sound and commit the files. The same sox/espeak-ng
# versions give byte-identical files on every run.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/sound_common.sh
half() { awk "BEGIN{print $1*$2}"; }

# A plucked or sung note: semitones from A4 (440 Hz), length in seconds, gain in dB.
note() {
  local out=$1 kind=$2 semis=$3 len=$4 gain=${5:--6}
  gen "$out" synth "$len" "$kind" "%$semis" gain "$gain" fade q 0.004 "$len" "$(half "$len" 0.6)"
}
# A piano-like tone: a fundamental with two softer partials and a long exponential decay.
piano() {
  local out=$1 semis=$2 len=$3 gain=${4:--6}
  genmix 3 "$out" synth "$len" sine "%$semis" sine "%$((semis + 12))" sine "%$((semis + 24))" \
    remix 1,2v0.35,3v0.12 gain "$gain" fade h 0.003 "$len" "$(half "$len" 0.9)"
}
speak() {  # out, words, pitch: a child-friendly voice
  espeak-ng -v en+f3 -s 150 -p "$3" -w "$TMP/voice_raw.wav" "$2"
  "${SOX[@]}" "$TMP/voice_raw.wav" -r "$RATE" -c 1 -b 16 "$1" norm -2
}
# A loop: semitone melody ("r" rest, "+" holds the note an eighth longer) over a bass, one eighth = $E.
tune() {
  local out=$1 E=$2 kind=$3
  shift 3
  local -a melody=() bass=()
  while [ "$1" != "--" ]; do melody+=("$1"); shift; done
  shift
  bass=("$@")
  local -a parts=()
  local i=0 n s len f
  while [ $i -lt ${#melody[@]} ]; do
    s=${melody[$i]}
    n=1
    while [ $((i + n)) -lt ${#melody[@]} ] && [ "${melody[$((i + n))]}" = "+" ]; do n=$((n + 1)); done
    len=$(half "$E" "$n")
    f="$TMP/t$(printf %03d $i).wav"
    if [ "$s" = "r" ]; then rest "$f" "$len"; else note "$f" "$kind" "$s" "$len" -14; fi
    parts+=("$f")
    i=$((i + n))
  done
  "${SOX[@]}" "${parts[@]}" "$TMP/melody.wav"
  local -a bparts=()
  local b=0
  for s in "${bass[@]}"; do
    f="$TMP/tb$b.wav"
    gen "$f" synth "$(half "$E" 4)" triangle "%$s" gain -16 fade q 0.02 "$(half "$E" 4)" 0.5
    bparts+=("$f")
    b=$((b + 1))
  done
  "${SOX[@]}" "${bparts[@]}" "$TMP/bass.wav"
  "${SOX[@]}" -m "$TMP/melody.wav" "$TMP/bass.wav" "$TMP/tune.wav" norm -5
  "${SOX[@]}" "$TMP/tune.wav" -C 1 "$out"
  rm -f "$TMP"/t[0-9]*.wav "$TMP"/tb*.wav
}

# Shared kinds of sound, each mini-game gets its own copies under its own names.
ao() { speak "$1" "Wow!" 80; }
peng() { gen "$1" synth 0.12 sine 700-250 gain -3 fade q 0.002 0.12 0.08 norm -3; }
bi() {  # the buzzer of a miss: two low falling square beeps
  gen "$TMP/b1.wav" synth 0.18 square 330 lowpass 1800 gain -10 fade q 0.005 0.18 0.04
  rest "$TMP/bgap.wav" 0.05
  gen "$TMP/b2.wav" synth 0.32 square 247 lowpass 1600 gain -10 fade q 0.005 0.32 0.12
  "${SOX[@]}" "$TMP/b1.wav" "$TMP/bgap.wav" "$TMP/b2.wav" "$1" norm -3
}
readygo() { speak "$1" "Ready? Go!" 65; }
yes() {  # a bright rising arpeggio with a cheer
  local i=0 s
  for s in 3 7 10 15; do
    note "$TMP/y$i.wav" pluck "$s" 0.11 -4
    i=$((i + 1))
  done
  note "$TMP/yEnd.wav" pluck 19 0.5 -4
  "${SOX[@]}" "$TMP"/y[0-9].wav "$TMP/yEnd.wav" "$TMP/yrun.wav"
  speak "$TMP/ycheer.wav" "Yes!" 85
  "${SOX[@]}" "$TMP/yrun.wav" "$TMP/ycheer.wav" "$1" norm -3
}

OUT=assets/XY001/sounds
mkdir -p "$OUT"
ao "$OUT/ao.wav"
peng "$OUT/peng.wav"
bi "$OUT/bi.wav"
readygo "$OUT/readygo.wav"
# A quick, bouncy loop in G major for sorting left and right.
tune "$OUT/leftRight_bg.ogg" 0.2 pluck \
  -2 2 5 2  10 5 2 +   0 3 7 3   5 + r r \
  -2 2 5 10 9 5 2 +    0 -2 -5 -2  -2 + r r \
  -- -26 -21 -19 -26 -26 -21 -19 -26

OUT=assets/XY002/sounds
mkdir -p "$OUT"
# A calm library tune in F major for sorting books.
tune "$OUT/SortBook_bg.ogg" 0.3 sine \
  -4 0 3 0  5 3 0 +   -2 2 5 2   3 + r r \
  -4 0 3 8  7 5 3 +   -2 0 -2 -4  -4 + r r \
  -- -28 -23 -21 -28 -28 -23 -21 -28
ao "$OUT/ao.wav"
peng "$OUT/peng.wav"
bi "$OUT/bi.wav"
readygo "$OUT/readygo.wav"
yes "$OUT/YES_fx.wav"
# A book set down: a soft wooden knock.
gen "$TMP/knock.wav" synth 0.09 sine 220-120 gain -2 fade q 0.002 0.09 0.07
gen "$TMP/knockN.wav" synth 0.05 brownnoise lowpass 900 gain -14 fade q 0.001 0.05 0.04
"${SOX[@]}" -m "$TMP/knock.wav" "$TMP/knockN.wav" "$OUT/UP_fx.wav" norm -3
# A book lifted: a short rising swish.
gen "$TMP/lift.wav" synth 0.16 pinknoise highpass 900 lowpass 4000 gain -6 fade t 0.06 0.16 0.09
"${SOX[@]}" "$TMP/lift.wav" "$OUT/downbookl_fx.wav" norm -5

OUT=assets/XY004/sounds
mkdir -p "$OUT"
ao "$OUT/ao.wav"
peng "$OUT/peng.wav"
bi "$OUT/bi.wav"
yes "$OUT/YES.wav"
readygo "$OUT/readygo.wav"
# The seven tones are the C major scale from middle C: do re mi fa sol la si.
SCALE=(-9 -7 -5 -4 -2 0 2)
for n in 1 2 3 4 5 6 7; do
  piano "$OUT/note$n.wav" "${SCALE[$((n - 1))]}" 0.7 -5
  "${SOX[@]}" "$OUT/note$n.wav" "$TMP/n.wav" norm -3
  mv "$TMP/n.wav" "$OUT/note$n.wav"
done

ls -l assets/XY001/sounds assets/XY002/sounds assets/XY004/sounds
