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
