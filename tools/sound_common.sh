# Shared prelude of the sound generators (sourced, not run): checks the tools, makes a scratch
# folder removed on exit, and defines the sox helpers every generator builds on.
for tool in sox espeak-ng; do
  command -v "$tool" >/dev/null || { echo "needs $tool: apt-get install -y sox libsox-fmt-all espeak-ng" >&2; exit 1; }
done
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT

RATE=22050
# -R: repeatable noise and dither; -D: no dither, so the files do not change between runs.
SOX=(sox -R -D -V1)
gen() { "${SOX[@]}" -n -r "$RATE" -c 1 -b 16 "$@"; }
# Like gen, but synthesises N tones side by side (one per channel) for a remix to blend.
genmix() { local n=$1; shift; "${SOX[@]}" -c "$n" -n -r "$RATE" -c 1 -b 16 "$@"; }
rest() { gen "$1" trim 0 "$2"; }

# Bell-like tone: a fundamental with two bright partials and an exponential fade; pitch in
# semitones from A4, length in seconds, gain in dB.
bell() {
  local out=$1 semis=$2 len=$3 gain=${4:--8}
  genmix 3 "$out" synth "$len" sine "%$semis" sine "%$((semis + 12))" sine "%$((semis + 19))" \
    remix 1,2v0.45,3v0.2 gain "$gain" fade h 0.002 "$len" "$(awk "BEGIN{print $len*0.95}")"
}
# A child-like voice saying a word, brightened and levelled.
say() {
  local out=$1 text=$2 pitch=${3:-80}
  espeak-ng -v en+f4 -s 150 -p "$pitch" -w "$TMP/say_raw.wav" "$text"
  "${SOX[@]}" "$TMP/say_raw.wav" -r "$RATE" -c 1 -b 16 "$out" norm -2
}

# Renders MELODY (semitones from A4; "r" a rest, "+" holds the previous note one eighth longer)
# in eighths of E seconds with the caller's bell(), into one file.
melody() {
  local out=$1 i=0 n s len f
  local notes=()
  while [ $i -lt ${#MELODY[@]} ]; do
    s=${MELODY[$i]}
    n=1
    while [ $((i + n)) -lt ${#MELODY[@]} ] && [ "${MELODY[$((i + n))]}" = "+" ]; do n=$((n + 1)); done
    len=$(awk "BEGIN{print $E*$n}")
    f="$TMP/m$(printf %03d $i).wav"
    if [ "$s" = "r" ]; then rest "$f" "$len"; else bell "$f" "$s" "$len" -14; fi
    notes+=("$f")
    i=$((i + n))
  done
  "${SOX[@]}" "${notes[@]}" "$out"
}

# A looping piece of music: the MELODY (as melody() renders it) over BASS played on a sine (see
# bassline) at the given gain in dB, mixed and written as OGG.
music_loop() {
  local out=$1 gain=$2
  melody "$TMP/melody.wav"
  bassline "$TMP/bass.wav" sine "$gain" 0.03 0.8
  "${SOX[@]}" -m "$TMP/melody.wav" "$TMP/bass.wav" "$TMP/music.wav" norm -5
  "${SOX[@]}" "$TMP/music.wav" -C 1 "$out"
}

# Renders BASS (semitones from A4, one note every four eighths of E seconds) with the given sox
# wave at a gain in dB, each note fading in and out over the given seconds, into one file.
bassline() {
  local out=$1 wave=$2 gain=$3 fadeIn=$4 fadeOut=$5 b=0 s f len
  local notes=()
  len=$(awk "BEGIN{print $E*4}")
  for s in "${BASS[@]}"; do
    f="$TMP/b$b.wav"
    gen "$f" synth "$len" "$wave" "%$s" gain "$gain" fade q "$fadeIn" "$len" "$fadeOut"
    notes+=("$f")
    b=$((b + 1))
  done
  "${SOX[@]}" "${notes[@]}" "$out"
}
