#!/usr/bin/env bash
# Proves that samples reach a real sound device: a private PulseAudio server with a null
# sink, Wine's audio drivers switched on, a tone played through bass.dll, and the sink's
# monitor recorded meanwhile. Skipped (77) where PulseAudio is not installed.
#   device_output_test.sh <wine-run.sh> <device_play_probe.exe> <fixture> <expected peak>
set -uo pipefail
run=$1 probe=$2 fixture=$3 peak=$4
command -v pulseaudio >/dev/null && command -v parec >/dev/null || { echo "no PulseAudio"; exit 77; }
dir=$(mktemp -d)
pa_pid= rec_pid=
cleanup() {
  [ -n "$rec_pid" ] && kill "$rec_pid" 2>/dev/null
  [ -n "$pa_pid" ] && kill "$pa_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR=$dir PULSE_RUNTIME_PATH=$dir HOME=$dir PULSE_SERVER=unix:$dir/native
pulseaudio -n --daemonize=no --exit-idle-time=-1 --disable-shm=yes --use-pid-file=no \
  -L "module-native-protocol-unix socket=$dir/native auth-anonymous=1" \
  -L "module-null-sink sink_name=nullsink" </dev/null >"$dir/pulse.log" 2>&1 &
pa_pid=$!
for _ in $(seq 1 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
pactl info >/dev/null 2>&1 || { echo "PulseAudio did not start"; cat "$dir/pulse.log"; exit 1; }
# The recording also keeps the null sink running.
parec -d nullsink.monitor --format=s16le --rate=44100 --channels=2 >"$dir/rec.raw" 2>/dev/null &
rec_pid=$!
sleep 0.3
LYRAFEN_WINE_AUDIO=1 "$run" "$probe" "$(echo "Z:$fixture" | tr / '\\')"
status=$?
sleep 0.3
kill "$rec_pid"; wait "$rec_pid" 2>/dev/null; rec_pid=
[ $status -eq 0 ] || { echo "the probe did not play to the end ($status)"; exit 1; }
stats=$(sox -t raw -r 44100 -e signed -b 16 -c 2 "$dir/rec.raw" -n stat 2>&1)
heard=$(awk '/^Maximum amplitude/ {print $3}' <<<"$stats")
seconds=$(awk '/^Length/ {print $3}' <<<"$stats")
echo "recorded ${seconds:-0} s, peak ${heard:-0}"
awk -v h="${heard:-0}" -v p="$peak" 'BEGIN { exit !(h > p - 0.1 && h < p + 0.1) }' ||
  { echo "the device did not get the tone"; exit 1; }
# Most of the 5 s track, allowing for the recorder starting and stopping around it.
awk -v s="${seconds:-0}" 'BEGIN { exit !(s > 3.5) }' || { echo "too little reached the device"; exit 1; }
