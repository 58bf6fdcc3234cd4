#!/usr/bin/env bash
# CPU time of the real player under Wine while it plays an MP3 with the spectrum running,
# as a share of one core. Goal: under 1.5 % of one core. Measured in the same run:
#   - `lame --decode` of the same file (per second of audio), the decoding reference;
#   - a bare window with the player's two timers and nothing in them (timer_floor.exe),
#     Wine's own cost of waking up every 30 ms;
#   - our Wine server, which does part of every process's window work.
# Figures only; never fails on a slow machine.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
src=${LYRAFEN_SOURCE_DIR:?}
# This script sits in <build>/<native tree>/bench/playback; the Windows build is <build>/win.
build=$(cd "$here/../../.." && pwd)
app="$build/win/Lyrafen"
floor="$build/win/bench/playback/timer_floor.exe"
[ -f "$app/Lyrafen.exe" ] && [ -f "$floor" ] || { echo "no Windows build: run make build first"; exit 0; }

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  [ -n "${wine_up:-}" ] && wine_env_down
  rm -rf "$work"
}
trap cleanup EXIT

seconds=60
measure=20
# Music-like material: a chord with some noise, 192 kbit/s stereo.
sox -n -r 44100 -c 2 -b 16 "$work/source.wav" synth $seconds sine 220 sine 277 sine 330 \
  pinknoise remix 1,2,3,4 1,2,3,4 vol 0.4 2>/dev/null
lame --quiet -b 192 "$work/source.wav" "$work/track.mp3"

hz=$(getconf CLK_TCK)
ticks_of() { awk '{print $14 + $15}' "/proc/$1/stat" 2>/dev/null || echo 0; }
now() { date +%s.%N; }

TIMEFORMAT='%U %S'
lame_cpu=$( { time lame --quiet --decode "$work/track.mp3" "$work/decoded.wav"; } 2>&1 |
  awk '{print $1 + $2}')

export LYRAFEN_WINE_STATE=${LYRAFEN_WINE_STATE:-$build/wine}
# shellcheck source=/dev/null
source "$src/tools/wine-env.sh" "$LYRAFEN_WINE_STATE"
wine_env_up || { echo "no Wine environment"; exit 0; }
wine_up=1
server=""
for s in $(pgrep -x wineserver64; pgrep -x wineserver); do
  tr '\0' '\n' < "/proc/$s/environ" 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX" && server=$s
done

# Starts a Windows program; the launcher's process becomes the program's own.
# Prints "<process %> <its main (window) thread %> <server %>" over the measuring window,
# after `settle` seconds.
measure_program() { # settle program args...
  local settle=$1; shift
  wine "$@" >/dev/null 2>&1 &
  local pid=$!
  pids+=("$pid")
  sleep "$settle"
  local p0 m0 s0 t0 p1 m1 s1 t1
  p0=$(ticks_of "$pid"); m0=$(ticks_of "$pid/task/$pid"); s0=$(ticks_of "${server:-0}"); t0=$(now)
  sleep $measure
  p1=$(ticks_of "$pid"); m1=$(ticks_of "$pid/task/$pid"); s1=$(ticks_of "${server:-0}"); t1=$(now)
  kill "$pid" 2>/dev/null
  awk -v a="$p0" -v b="$p1" -v e="$m0" -v f="$m1" -v c="$s0" -v d="$s1" -v t0="$t0" \
    -v t1="$t1" -v hz="$hz" 'BEGIN { w = t1 - t0; k = 100 / hz / w
    printf "%.2f %.2f %.2f\n", (b - a) * k, (f - e) * k, (d - c) * k }'
}

cp -r "$app" "$work/player"
read -r player player_main player_server < <(measure_program 4 "$work/player/Lyrafen.exe" \
  "$(winepath -w "$work/track.mp3" 2>/dev/null)")
read -r bare bare_main bare_server < <(measure_program 2 "$floor" $((measure + 10)))

awk -v player="$player" -v pm="$player_main" -v ps="$player_server" -v bare="$bare" -v bs="$bare_server" \
    -v lame="$lame_cpu" -v secs="$seconds" -v m="$measure" 'BEGIN {
  ref = lame / secs * 100
  printf "over %d s of playback (CPU time as %% of one core):\n", m
  printf "  player, MP3 + spectrum:            %5.2f %%  (goal < 1.5 %%), Wine server %.2f %%\n", player, ps
  printf "    of which the window thread:      %5.2f %%, the audio threads %.2f %%\n", pm, player - pm
  printf "  bare window, same two timers:      %5.2f %%  Wine server %.2f %%\n", bare, bs
  printf "  player above the bare timers:      %5.2f %%\n", player - bare
  printf "  lame --decode, per second of audio: %5.2f %%  (%.2f s for %d s)\n", ref, lame, secs
}'
