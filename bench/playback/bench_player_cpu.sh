#!/usr/bin/env bash
# CPU time of the real player under Wine while it plays an MP3 with the spectrum running,
# as a share of one core, next to `lame --decode` of the same file in the same run.
# Goal: under 1.5 % of one core. Figures only; never fails on a slow machine.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
src=${LYRAFEN_SOURCE_DIR:?}
# This script sits in <build>/native/bench/playback; the player is in <build>/win/Lyrafen.
build=$(cd "$here/../../.." && pwd)
app="$build/win/Lyrafen"
[ -f "$app/Lyrafen.exe" ] || { echo "no $app/Lyrafen.exe: run make build first"; exit 0; }

work=$(mktemp -d)
cleanup() {
  [ -n "${player:-}" ] && kill "$player" 2>/dev/null
  [ -n "${wine_up:-}" ] && wine_env_down
  rm -rf "$work"
}
trap cleanup EXIT

seconds=40
measure=20
# Music-like material: a chord with some noise, 40 s, 192 kbit/s stereo.
sox -n -r 44100 -c 2 -b 16 "$work/source.wav" synth $seconds sine 220 sine 277 sine 330 \
  pinknoise remix 1,2,3,4 1,2,3,4 vol 0.4 2>/dev/null
lame --quiet -b 192 "$work/source.wav" "$work/track.mp3"

ticks=$(getconf CLK_TCK)
cpu_of() { awk '{print $14 + $15}' "/proc/$1/stat" 2>/dev/null; }

# The reference: decoding the whole file with lame, per second of audio.
start=$(date +%s.%N)
TIMEFORMAT='%U %S'
lame_times=$( { time lame --quiet --decode "$work/track.mp3" "$work/decoded.wav" ; } 2>&1 )
lame_cpu=$(echo "$lame_times" | awk '{print $1 + $2}')

export LYRAFEN_WINE_STATE=${LYRAFEN_WINE_STATE:-$build/wine}
# shellcheck source=/dev/null
source "$src/tools/wine-env.sh" "$LYRAFEN_WINE_STATE"
wine_env_up || { echo "no Wine environment"; exit 0; }
wine_up=1
cp -r "$app" "$work/player"
track_win="Z:$(echo "$work/track.mp3" | sed 's|/|\\|g')"
wine "$work/player/Lyrafen.exe" "$track_win" >/dev/null 2>&1 &
launcher=$!
# The player's own Unix process: the newest Lyrafen.exe started after the launcher.
player=""
for _ in $(seq 1 100); do
  player=$(pgrep -n -f 'Lyrafen.exe' || true)
  [ -n "$player" ] && [ "$player" -ge "$launcher" ] && break
  sleep 0.1
done
[ -n "$player" ] || { echo "the player did not start"; exit 0; }
sleep 4  # past start-up and the first play
server=$(pgrep -n -x wineserver || true)
p0=$(cpu_of "$player"); s0=$(cpu_of "$server"); t0=$(date +%s.%N)
sleep $measure
p1=$(cpu_of "$player"); s1=$(cpu_of "$server"); t1=$(date +%s.%N)

awk -v p0="$p0" -v p1="$p1" -v s0="${s0:-0}" -v s1="${s1:-0}" -v t0="$t0" -v t1="$t1" \
    -v hz="$ticks" -v lame="$lame_cpu" -v secs="$seconds" 'BEGIN {
  wall = t1 - t0
  player = (p1 - p0) / hz / wall * 100
  server = (s1 - s0) / hz / wall * 100
  ref = lame / secs * 100
  printf "player while playing MP3 + spectrum: %.2f %% of one core (goal < 1.5 %%), wineserver %.2f %%\n", player, server
  printf "lame --decode of the same file:      %.2f %% of one core per second of audio (%.2f s for %d s)\n", ref, lame, secs
  if (ref > 0) printf "player / lame ratio: %.2f\n", player / ref
}'
