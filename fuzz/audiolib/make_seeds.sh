#!/usr/bin/env bash
# Makes the small seed files of the audio library's fuzz targets (committed beside this
# script). Needs sox, lame and oggenc. Run from anywhere: ./make_seeds.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
c=$here/corpus
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$c"/audiolib_{wav,aiff,mpeg,vorbis,opus}_fuzz

# 10 ms of a tone at 8 kHz: a few hundred bytes per file.
tone() { sox -R -n -r 8000 "$@" synth 0.01 sine 440; }

tone -b 8 -c 1 "$c/audiolib_wav_fuzz/u8_mono.wav"
tone -b 16 -c 2 "$c/audiolib_wav_fuzz/s16_stereo.wav"
tone -b 24 -c 2 "$c/audiolib_wav_fuzz/s24_extensible.wav"
tone -b 32 -e floating-point -c 1 "$c/audiolib_wav_fuzz/f32_mono.wav"
tone -b 16 -c 6 "$c/audiolib_wav_fuzz/s16_6ch.wav"
tone -e a-law -c 1 "$c/audiolib_wav_fuzz/alaw_mono.wav"
tone -e u-law -c 2 "$c/audiolib_wav_fuzz/ulaw_stereo.wav"

tone -b 8 -c 1 -t aiff "$c/audiolib_aiff_fuzz/s8_mono.aiff"
tone -b 16 -c 2 -t aiff "$c/audiolib_aiff_fuzz/s16_stereo.aiff"
tone -b 24 -c 1 -t aifc "$c/audiolib_aiff_fuzz/s24_aifc.aiff"
tone -b 16 -c 2 "$tmp/g711.wav"
ffmpeg -v error -y -i "$tmp/g711.wav" -c:a pcm_mulaw -f aiff "$c/audiolib_aiff_fuzz/ulaw_aifc.aiff"

# 60 ms of MPEG audio in a few layouts: a handful of frames each.
sox -R -n -r 8000 -c 1 -b 16 "$tmp/tone.wav" synth 0.06 sine 440
lame --quiet -b 32 "$tmp/tone.wav" "$c/audiolib_mpeg_fuzz/mpeg25_info.mp3"
lame --quiet -t -b 16 "$tmp/tone.wav" "$c/audiolib_mpeg_fuzz/mpeg25_bare.mp3"
lame --quiet -b 32 --add-id3v2 --tt Seed "$tmp/tone.wav" "$c/audiolib_mpeg_fuzz/both_id3.mp3"
sox -R -n -r 32000 -c 2 -b 16 "$tmp/tone32k.wav" synth 0.1 sine 440
lame --quiet -V 9 "$tmp/tone32k.wav" "$c/audiolib_mpeg_fuzz/mpeg1_vbr.mp3"

# The smallest Ogg Vorbis files oggenc makes: mostly headers and codebooks.
oggenc -Q -q -1 --serial 1 -o "$c/audiolib_vorbis_fuzz/mono_8k.ogg" "$tmp/tone.wav"
sox -R -n -r 44100 -c 2 -b 16 "$tmp/tone44k.wav" synth 0.05 sine 440
oggenc -Q -q 2 --serial 2 -o "$c/audiolib_vorbis_fuzz/stereo_44k.ogg" "$tmp/tone44k.wav"
sox -R -n -r 8000 -c 6 -b 16 "$tmp/six.wav" synth 0.05 sine 440
oggenc -Q -q -1 --serial 3 -o "$c/audiolib_vorbis_fuzz/six_8k.ogg" "$tmp/six.wav"

# Opus in Ogg: 60 ms, stereo and six channels, at the lowest rates opusenc takes.
sox -R -n -r 48000 -c 2 -b 16 "$tmp/opus2.wav" synth 0.06 sine 440
opusenc --quiet --serial 4 --bitrate 6 "$tmp/opus2.wav" "$c/audiolib_opus_fuzz/stereo.opus"
sox -R -n -r 48000 -c 6 -b 16 "$tmp/opus6.wav" synth 0.06 sine 440
opusenc --quiet --serial 5 --bitrate 12 "$tmp/opus6.wav" "$c/audiolib_opus_fuzz/six.opus"
