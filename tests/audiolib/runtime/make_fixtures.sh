#!/usr/bin/env bash
# Makes the audio test fixtures: the same 5.000 s, 1 kHz tone in every format the player
# reads, plus files that must be refused. Usage: make_fixtures.sh <output-dir>
set -euo pipefail
out=${1:?output dir}
data=$(cd "$(dirname "$0")/../data" && pwd)
mkdir -p "$out"
cd "$out"
sox -q -n -r 44100 -c 2 -b 16 tone.wav synth 5 sine 1000 vol 0.8
sox -q tone.wav tone.aiff
# G.711 from telephony and old recorders: A-law WAVE by sox, µ-law AIFF-C by ffmpeg's muxer.
sox -q tone.wav -e a-law tone_alaw.wav
ffmpeg -v error -y -i tone.wav -c:a pcm_mulaw -f aiff tone_ulaw.aifc
sox -q -n -r 22050 -c 1 -b 16 tone_22k_mono.wav synth 5 sine 1000 vol 0.8
lame --quiet -b 128 tone.wav tone.mp3
lame --quiet -V 2 tone.wav tone_vbr.mp3
lame --quiet -b 64 tone_22k_mono.wav tone_22k_mono.mp3
twolame --quiet -b 192 tone.wav tone.mp2
oggenc --quiet -q 4 -o tone.ogg tone.wav
sox -q -n -r 48000 -c 6 -b 16 tone_6ch.wav synth 5 sine 1000 vol 0.5
oggenc --quiet -q 4 -o tone_6ch.ogg tone_6ch.wav
# Opus in a file named .ogg, as users meet it; it decodes at 48 kHz.
opusenc --quiet tone.wav tone_opus.ogg
flac --silent --force -o tone.flac tone.wav
# FLAC in Ogg, as the dialog offers it: named .oga and .ogg.
flac --silent --force --ogg -o tone.oga tone.wav
cp tone.oga tone_flac.ogg
# A sweep has no repeating period, so it shows how decoded audio lines up with its source.
sox -q -n -r 44100 -c 2 -b 16 sweep.wav synth 2 sine 200-6000 vol 0.7
lame --quiet -b 192 sweep.wav sweep.mp3
twolame --quiet -b 256 sweep.wav sweep.mp2
# The channel mode changes between frames: a mono and a stereo MP3 of one rate joined byte for
# byte (no info frames, so every frame is audio).
sox -q -n -r 44100 -c 1 -b 16 mode_mono.wav synth 2 sine 300-3000 vol 0.7
sox -q -n -r 44100 -c 2 -b 16 mode_stereo.wav synth 2 sine 3000-300 sine 1000 vol 0.7
lame --quiet -t -b 96 mode_mono.wav mode_mono.mp3
lame --quiet -t -b 128 mode_stereo.wav mode_stereo.mp3
cat mode_mono.mp3 mode_stereo.mp3 mode_mono.mp3 > mode_change.mp3
# The test add-on's own format, with and without an ID3v1 block after it.
printf 'LYRAFEN-TONE 1000 44100 2 5\n' > tone.lyrafen-tone
{
  printf 'LYRAFEN-TONE 1000 44100 2 5\n'
  printf 'TAG%-30s%-30s%-30s%-4s%-30s\377' 'Tone Title' 'Artist' 'Album' '2024' 'Comment'
} > tagged.lyrafen-tone
# The reference decode of the channel-mode conformance stream (FFmpeg's decoder keeps its
# filter state across the changes): mono frames on both channels at full level, stereo as is.
ffmpeg -v error -y -i "$data/l3-he_mode.bit" -af 'pan=stereo|FL<FL+FC|FR<FR+FC' -f f32le \
  he_mode.f32
# The real files of the decoders built into bass.dll (and the FLAC add-on), with their true
# length in sample frames beside each (<name>.frames) by the format's reference decoder:
# opusdec, flac, and for MPEG audio without an encoder tag its whole frames.
cp "$data/libopus-0.9.11.opus" "$data/output-gain.opus" "$data/../flac/data/libflac-1.2.1.oga" \
  "$data/l3-he_mode.bit" .
for f in libopus-0.9.11.opus output-gain.opus; do
  opusdec --quiet --rate 48000 "$f" "$f.wav"
  soxi -s "$f.wav" > "$f.frames"
  rm -f "$f.wav"
done
flac --silent --force --decode --ogg -o libflac-1.2.1.oga.wav libflac-1.2.1.oga
soxi -s libflac-1.2.1.oga.wav > libflac-1.2.1.oga.frames
rm -f libflac-1.2.1.oga.wav
echo $(( $(ffprobe -v error -count_packets -select_streams a:0 -show_entries \
  stream=nb_read_packets -of csv=p=0 l3-he_mode.bit) * 1152 )) > l3-he_mode.bit.frames
# Refused: text, a WAVE header cut short, an MP3 whose frames are garbage after the first.
printf 'this is not audio at all\n%.0s' $(seq 1 200) > not_audio.mp3
head -c 30 tone.wav > truncated.wav
{ head -c 2000 tone.mp3; printf '\377\373\220\000garbage%.0s' $(seq 1 500); } > damaged.mp3
touch "$out/.done"
