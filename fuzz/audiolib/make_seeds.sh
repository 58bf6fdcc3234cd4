#!/usr/bin/env bash
# Makes the small seed files of the audio library's fuzz targets (committed beside this
# script). Needs sox, lame and oggenc. Run from anywhere: ./make_seeds.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
c=$here/corpus
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$c"/audiolib_{wav,aiff,mpeg,vorbis}_fuzz

# 10 ms of a tone at 8 kHz: a few hundred bytes per file.
tone() { sox -n -r 8000 "$@" synth 0.01 sine 440; }

tone -b 8 -c 1 "$c/audiolib_wav_fuzz/u8_mono.wav"
tone -b 16 -c 2 "$c/audiolib_wav_fuzz/s16_stereo.wav"
tone -b 24 -c 2 "$c/audiolib_wav_fuzz/s24_extensible.wav"
tone -b 32 -e floating-point -c 1 "$c/audiolib_wav_fuzz/f32_mono.wav"
tone -b 16 -c 6 "$c/audiolib_wav_fuzz/s16_6ch.wav"

tone -b 8 -c 1 -t aiff "$c/audiolib_aiff_fuzz/s8_mono.aiff"
tone -b 16 -c 2 -t aiff "$c/audiolib_aiff_fuzz/s16_stereo.aiff"
tone -b 24 -c 1 -t aifc "$c/audiolib_aiff_fuzz/s24_aifc.aiff"
