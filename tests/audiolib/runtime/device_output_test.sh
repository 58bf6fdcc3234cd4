#!/usr/bin/env bash
# Proves that samples reach a real sound device: a private PulseAudio server with a null
# sink, Wine's audio drivers switched on, a tone played through bass.dll, and the sink's
# monitor recorded meanwhile. PulseAudio comes with tools/install-deps.sh; without it the
# test fails.
#   device_output_test.sh <wine-run.sh> <device_play_probe.exe> <fixture> <expected peak>
set -uo pipefail
run=$1 probe=$2 fixture=$3 peak=$4
for tool in pulseaudio parec pactl sox; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: run tools/install-deps.sh"; exit 1; }
done
dir=$(mktemp -d)
pa_pid= rec_pid=
cleanup() {
  [ -n "$rec_pid" ] && kill "$rec_pid" 2>/dev/null
  [ -n "$pa_pid" ] && kill "$pa_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT
# Runs a check until it holds or `seconds` pass (a generous deadline: the machine may be busy).
poll() {
  local limit=$1
  shift
  local deadline=$((SECONDS + limit))
  until "$@"; do
    [ "$SECONDS" -ge "$deadline" ] && return 1
    sleep 0.05
  done
}
export XDG_RUNTIME_DIR=$dir PULSE_RUNTIME_PATH=$dir HOME=$dir PULSE_SERVER=unix:$dir/native
# The null sink runs without rewinds. Idle, it mixes up to 2 s ahead of its clock; when Wine's
# stream joins asking for a few milliseconds, PulseAudio rewinds that span to mix the stream
# in, and the monitor's recording loses what is rewritten: the first 1.5 s or so of the tone
# (and a little of its end when the stream leaves) would never reach the recorder, though
# the library hands every block to the device. Without rewinds the sink mixes the stream as
# its clock reaches it, and the monitor hears exactly what the sink played.
pulseaudio -n --daemonize=no --exit-idle-time=-1 --disable-shm=yes --use-pid-file=no \
  -L "module-native-protocol-unix socket=$dir/native auth-anonymous=1" \
  -L "module-null-sink sink_name=nullsink norewinds=1" </dev/null >"$dir/pulse.log" 2>&1 &
pa_pid=$!
server_up() { pactl info >/dev/null 2>&1; }
poll 30 server_up || { echo "PulseAudio did not start"; cat "$dir/pulse.log"; exit 1; }
# The recording also keeps the null sink running. The tone is played once it records.
parec -d nullsink.monitor --format=s16le --rate=44100 --channels=2 >"$dir/rec.raw" 2>/dev/null &
rec_pid=$!
recording() { pactl list short source-outputs 2>/dev/null | grep -q .; }
poll 30 recording || { echo "the recorder did not connect"; exit 1; }
LYRAFEN_WINE_AUDIO=1 "$run" "$probe" "$(echo "Z:$fixture" | tr / '\\')"
status=$?
[ $status -eq 0 ] || { echo "the probe did not play to the end ($status)"; exit 1; }
# The recording's peak, and how long the tone in it lasted: its energy over that of the
# full-level tone (a sine of peak p has a mean square of p*p/2), so silence around the tone
# and any gap in it do not count.
heard= seconds= stats=
tone_recorded() {
  stats=$(sox -t raw -r 44100 -e signed -b 16 -c 2 "$dir/rec.raw" -n stat 2>&1)
  heard=$(awk '/^Maximum amplitude/ {print $3}' <<<"$stats")
  seconds=$(awk -v p="$peak" '/^Length/ {l = $3} /^RMS +amplitude/ {r = $3}
    END {printf "%.2f", l * r * r / (p * p / 2)}' <<<"$stats")
  # The whole 5 s track at its level, less at most half a second for the blocks a device
  # still holds when the probe closes it. What the device got reaches the recorder a
  # little after the probe ends, so this is polled.
  awk -v h="${heard:-0}" -v p="$peak" -v s="${seconds:-0}" \
    'BEGIN { exit !(h > p - 0.1 && h < p + 0.1 && s >= 4.5) }'
}
poll 30 tone_recorded
ok=$?
kill "$rec_pid"; wait "$rec_pid" 2>/dev/null; rec_pid=
echo "recorded a tone of ${seconds:-0} s, peak ${heard:-0}"
[ $ok -eq 0 ] || { echo "$stats"; echo "the device did not get the tone (peak $peak, at least 4.5 s)"; exit 1; }
