#!/usr/bin/env bash
# Makes hour-long files of the formats whose container only estimates the length (ADTS,
# AC-3, WMA in ASF) cheaply: a minute of a mono sweep encoded once at a low rate, then its
# packets copied without re-encoding, twice (two.<ext>) and sixty times (hour.<ext>). Made
# once per build tree.
# Usage: make_hour_fixtures.sh <output-dir>
set -euo pipefail
out=${1:?output dir}
mkdir -p "$out"
cd "$out"
ff() { ffmpeg -nostdin -v error -y "$@"; }
sox -q -n -r 22050 -c 1 -b 16 minute22.wav synth 60 sine 200-2000 vol 0.5
sox -q -n -r 32000 -c 1 -b 16 minute32.wav synth 60 sine 200-2000 vol 0.5
ff -i minute22.wav -c:a aac -b:a 32k -f adts minute.aac
ff -i minute32.wav -c:a ac3 -b:a 64k minute.ac3
ff -i minute22.wav -c:a wmav2 -b:a 32k minute.wma
for ext in aac ac3 wma; do
  ff -stream_loop 1 -i "minute.$ext" -c copy "two.$ext"
  ff -stream_loop 59 -i "minute.$ext" -c copy "hour.$ext"
done
rm -f minute22.wav minute32.wav
touch .done
