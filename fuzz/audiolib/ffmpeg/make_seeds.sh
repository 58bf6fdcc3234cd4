#!/usr/bin/env bash
# Makes the small seed files in corpus/format_addon_<family>_fuzz (committed; rerun to
# refresh them): a tenth of a second of two tones in each format, from Debian's encoders.
# WavPack's go beside its own target, in ../wavpack/corpus.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
ff() { ffmpeg -nostdin -v error -y "$@"; }
seed() {
  local dir=$here/corpus/format_addon_$1_fuzz
  [ "$1" = wv ] && dir=$here/../wavpack/corpus/format_addon_wv_fuzz
  mkdir -p "$dir"
  echo "$dir/$2"
}
sox -q -n -r 8000 -c 2 -b 16 "$tmp/s.wav" synth 0.1 sine 440 sine 660 gain -3
sox -q -n -r 48000 -c 2 -b 16 "$tmp/s48.wav" synth 0.1 sine 440 sine 660 gain -3
sox -q -n -r 44100 -c 1 -b 16 "$tmp/m.wav" synth 0.2 sine 440 gain -3
ff -i "$tmp/s.wav" -c:a aac -b:a 32k "$(seed aac s.m4a)"
ff -i "$tmp/m.wav" -c:a aac -b:a 32k -f adts "$(seed aac m.aac)"
ff -i "$tmp/s.wav" -c:a alac "$(seed alac s.m4a)"
ff -i "$tmp/s48.wav" -c:a ac3 -b:a 96k "$(seed ac3 s.ac3)"
ff -i "$tmp/s48.wav" -c:a eac3 -b:a 96k "$(seed ac3 s.eac3)"
ff -i "$tmp/s.wav" -c:a wmav2 -b:a 32k "$(seed wma s.wma)"
ff -i "$tmp/s.wav" -c:a tta "$(seed tta s.tta)"
wavpack -q -y "$tmp/s.wav" -o "$(seed wv s.wv)"
wavpack -q -y -b128 "$tmp/m.wav" -o "$(seed wv hybrid.wv)"
mpcenc --silent --overwrite "$tmp/m.wav" "$(seed mpc m.mpc)"
# Real files from a public test suite (tests/audiolib/ffmpeg/data/ORIGIN.md), cut short.
data=$here/../../../tests/audiolib/ffmpeg/data
head -c 6000 "$data/mac-399.ape" > "$(seed ape cut.ape)"
head -c 9000 "$data/lossless.wma" > "$(seed wma cut_lossless.wma)"
