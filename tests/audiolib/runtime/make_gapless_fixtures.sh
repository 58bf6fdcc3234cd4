#!/usr/bin/env bash
# Makes the gapless fixtures: a 60 s sine cut at sample boundaries (not at any codec's frame)
# into three parts (sox in its repeatable mode, so its dither is the same in every build),
# each part encoded by Debian's encoder of every format that records its
# delay and padding; and a real music recording cut the same way, when the FLAC testbench
# it comes from lies beside the checkout.
# Usage: make_gapless_fixtures.sh <output-dir> [<flac-testbench-dir>]
set -euo pipefail
out=${1:?output dir}
testbench=${2:-}
mkdir -p "$out"
cd "$out"

# cut SOURCE PREFIX RATE FIRST SECOND: SOURCE_RATE.wav into PREFIX1..3_RATE.wav at the two
# sample counts.
cut() {
  local source=$1_$3.wav prefix=$2 rate=$3 cut1=$4 cut2=$5
  sox -R -q "$source" "${prefix}1_$rate.wav" trim 0 "${cut1}s"
  sox -R -q "$source" "${prefix}2_$rate.wav" trim "${cut1}s" "$((cut2 - cut1))s"
  sox -R -q "$source" "${prefix}3_$rate.wav" trim "${cut2}s"
}

# encode PREFIX: PREFIX1..3_44100.wav (and _48000 for Opus, so nothing is resampled) into
# PREFIX1..3 of every format.
encode() {
  local prefix=$1 n p
  for n in 1 2 3; do
    p=$prefix${n}_44100
    flac --silent --force -o "$prefix$n.flac" "$p.wav"
    lame --quiet -b 192 "$p.wav" "$prefix$n.mp3"
    # FFmpeg's AAC in MP4 records the encoder's priming and the padding in an edit list. The
    # list's length is counted in the movie's time scale, by default milliseconds, which
    # cuts up to 43 samples off each part; at the audio's own rate it holds the exact count.
    ffmpeg -v error -y -i "$p.wav" -c:a aac -b:a 192k -movie_timescale 44100 "$prefix$n.m4a"
    oggenc --quiet -q 6 -o "$prefix$n.ogg" "$p.wav"
    wavpack -q -y "$p.wav" -o "$prefix$n.wv"
    opusenc --quiet --bitrate 160 "$prefix${n}_48000.wav" "$prefix$n.opus"
  done
}

# The sine; the rates with their cuts in samples.
for rate in 44100 48000; do
  sox -R -q -n -r "$rate" -c 2 -b 16 "sine_$rate.wav" synth 60 sine 440 vol 0.5
done
cut sine part 44100 860017 1764031
cut sine part 48000 936017 1920031
encode part

# The recording: 25 s of real music from the public FLAC decoder testbench (CC0; subset file
# 24), decoded by the reference decoder, cut into three tracks in the middle of the music and
# encoded as above. Opus gets it resampled to 48 kHz first, uncut and cut alike.
rm -f rec_*.wav recpart*
recording="$testbench/subset/24 - variable blocksize file created with flake revision 264.flac"
if [ -n "$testbench" ] && [ -f "$recording" ]; then
  flac --silent --force -d -o rec_44100.wav "$recording"
  sox -R -q rec_44100.wav -r 48000 rec_48000.wav
  cut rec recpart 44100 367519 735037
  cut rec recpart 48000 400017 800033
  encode recpart
fi
