#!/usr/bin/env bash
# Makes the small seed streams in corpus/flac_fuzz (committed; rerun to refresh them).
set -euo pipefail
out=$(cd "$(dirname "$0")" && pwd)/corpus/flac_fuzz
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"
make_seed() { # name rate channels bits seconds flac-options...
  local name=$1 rate=$2 ch=$3 bits=$4 secs=$5
  shift 5
  local enc=signed-integer
  [ "$bits" = 8 ] && enc=unsigned-integer
  sox -q -n -r "$rate" -c "$ch" -b "$bits" -e "$enc" "$tmp/$name.wav" \
    synth "$secs" sine 440 sine 660 gain -3
  flac -s -f --no-padding "$@" -o "$out/$name.flac" "$tmp/$name.wav"
}
make_seed s16_stereo_lpc 8000 2 16 0.1 -8 --blocksize=256
make_seed s24_mono_fixed 8000 1 24 0.05 -0 --blocksize=192
make_seed s8_stereo_verbatim 4000 2 8 0.05 -0 --blocksize=64 --lax
make_seed s32_stereo 4000 2 32 0.05 -5 --blocksize=128 --lax
# FLAC in Ogg pages (written as .flac by make_seed, Ogg inside).
make_seed ogg_s16_stereo 8000 2 16 0.1 -5 --blocksize=256 --ogg --serial-number=7
# Frames alone, as a stream received mid-way: no marker, no metadata.
python3 - "$out/s16_stereo_lpc.flac" "$out/raw_frames.flac" <<'PY'
import sys
data = open(sys.argv[1], 'rb').read()
pos = 4
while True:
    last, length = data[pos] & 0x80, int.from_bytes(data[pos + 1:pos + 4], 'big')
    pos += 4 + length
    if last:
        break
open(sys.argv[2], 'wb').write(data[pos:])
PY
