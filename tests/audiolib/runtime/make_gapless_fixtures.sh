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
# rate, first cut, second cut (in samples); Opus runs at 48 kHz so nothing is resampled.
for spec in "44100 860017 1764031" "48000 936017 1920031"; do
  read -r rate cut1 cut2 <<<"$spec"
  sox -R -q -n -r "$rate" -c 2 -b 16 "sine_$rate.wav" synth 60 sine 440 vol 0.5
  sox -R -q "sine_$rate.wav" "part1_$rate.wav" trim 0 "${cut1}s"
  sox -R -q "sine_$rate.wav" "part2_$rate.wav" trim "${cut1}s" "$((cut2 - cut1))s"
  sox -R -q "sine_$rate.wav" "part3_$rate.wav" trim "${cut2}s"
done
for n in 1 2 3; do
  p=part${n}_44100
  flac --silent --force -o "part$n.flac" "$p.wav"
  lame --quiet -b 192 "$p.wav" "part$n.mp3"
  # FFmpeg's AAC in MP4 records the encoder's priming and the padding in an edit list. The
  # list's length is counted in the movie's time scale, by default milliseconds, which cuts
  # up to 43 samples off each part; at the audio's own rate it holds the exact count.
  ffmpeg -v error -y -i "$p.wav" -c:a aac -b:a 192k -movie_timescale 44100 "part$n.m4a"
  oggenc --quiet -q 6 -o "part$n.ogg" "$p.wav"
  wavpack -q -y "$p.wav" -o "part$n.wv"
  opusenc --quiet --bitrate 160 "part${n}_48000.wav" "part$n.opus"
done
# The recording: 25 s of real music from the public FLAC decoder testbench (CC0; subset file
# 24), decoded by the reference decoder, cut into three tracks in the middle of the music and
# encoded as above. Opus gets it resampled to 48 kHz first, uncut and cut alike.
rm -f rec_*.wav recpart*
recording="$testbench/subset/24 - variable blocksize file created with flake revision 264.flac"
if [ -n "$testbench" ] && [ -f "$recording" ]; then
  flac --silent --force -d -o rec_44100.wav "$recording"
  sox -R -q rec_44100.wav -r 48000 rec_48000.wav
  for spec in "44100 367519 735037" "48000 400017 800033"; do
    read -r rate cut1 cut2 <<<"$spec"
    sox -R -q "rec_$rate.wav" "recpart1_$rate.wav" trim 0 "${cut1}s"
    sox -R -q "rec_$rate.wav" "recpart2_$rate.wav" trim "${cut1}s" "$((cut2 - cut1))s"
    sox -R -q "rec_$rate.wav" "recpart3_$rate.wav" trim "${cut2}s"
  done
  for n in 1 2 3; do
    p=recpart${n}_44100
    flac --silent --force -o "recpart$n.flac" "$p.wav"
    lame --quiet -b 192 "$p.wav" "recpart$n.mp3"
    ffmpeg -v error -y -i "$p.wav" -c:a aac -b:a 192k -movie_timescale 44100 "recpart$n.m4a"
    oggenc --quiet -q 6 -o "recpart$n.ogg" "$p.wav"
    wavpack -q -y "$p.wav" -o "recpart$n.wv"
    opusenc --quiet --bitrate 160 "recpart${n}_48000.wav" "recpart$n.opus"
  done
fi
touch "$out/.done"
