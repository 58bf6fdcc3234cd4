#!/usr/bin/env bash
# CPU time of the real player under Wine while it plays an MP3 with the spectrum running,
# as a share of one core, split by thread. Goal: the player's own threads (the window
# thread and the library's stream threads) at most 1.0 % of one core. Measured in the same
# run, as references:
#   - Wine's audio driver threads inside the player, and a bare waveOut program playing the
#     same PCM in the same blocks (waveout_floor.exe): the platform's floor for sound;
#   - a bare window with the player's two timers and nothing in them (timer_floor.exe):
#     Wine's own cost of waking up every 30 ms;
#   - `lame --decode` of the same file (per second of audio), the decoding reference;
#   - our Wine server, which does part of every process's window work.
# Sound goes to a private PulseAudio server with a null sink when PulseAudio is installed;
# otherwise the library's silent output runs and no driver threads are reported.
# Figures only; never fails on a slow machine.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
src=${LYRAFEN_SOURCE_DIR:?}
# This script sits in <build>/<native tree>/bench/playback; the Windows build is <build>/win.
build=$(cd "$here/../../.." && pwd)
app="$build/win/Lyrafen"
floor="$build/win/bench/playback/timer_floor.exe"
sound_floor="$build/win/bench/playback/waveout_floor.exe"
[ -f "$app/Lyrafen.exe" ] && [ -f "$floor" ] && [ -f "$sound_floor" ] ||
  { echo "no Windows build: run make build first"; exit 0; }

work=$(mktemp -d)
pids=()
pa_pid= rec_pid=
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  [ -n "${wine_up:-}" ] && wine_env_down
  [ -n "$rec_pid" ] && kill "$rec_pid" 2>/dev/null
  [ -n "$pa_pid" ] && kill "$pa_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

seconds=60
measure=${LYRAFEN_CPU_SECONDS:-20}
# Music-like material: a chord with some noise, 192 kbit/s stereo.
sox -n -r 44100 -c 2 -b 16 "$work/source.wav" synth $seconds sine 220 sine 277 sine 330 \
  pinknoise remix 1,2,3,4 1,2,3,4 vol 0.4 2>/dev/null
lame --quiet -b 192 "$work/source.wav" "$work/track.mp3"

hz=$(getconf CLK_TCK)
now() { date +%s.%N; }

TIMEFORMAT='%U %S'
lame_cpu=$( { time lame --quiet --decode "$work/track.mp3" "$work/decoded.wav"; } 2>&1 |
  awk '{print $1 + $2}')

# A private sound server with a null sink, kept running by a recording of its monitor.
sound="the library's silent output (no PulseAudio)"
if command -v pulseaudio >/dev/null && command -v parec >/dev/null; then
  mkdir -p "$work/pulse"
  pulseaudio -n --daemonize=no --exit-idle-time=-1 --disable-shm=yes --use-pid-file=no \
    -L "module-native-protocol-unix socket=$work/pulse/native auth-anonymous=1" \
    -L "module-null-sink sink_name=nullsink" </dev/null >"$work/pulse.log" 2>&1 &
  pa_pid=$!
  export PULSE_SERVER=unix:$work/pulse/native
  for _ in $(seq 1 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
  if pactl info >/dev/null 2>&1; then
    parec -d nullsink.monitor --format=s16le --rate=44100 --channels=2 >/dev/null 2>&1 &
    rec_pid=$!
    export LYRAFEN_WINE_AUDIO=1
    sound="PulseAudio null sink through Wine's driver"
  fi
fi

export LYRAFEN_WINE_STATE=${LYRAFEN_WINE_STATE:-$build/wine}
# shellcheck source=/dev/null
source "$src/tools/wine-env.sh" "$LYRAFEN_WINE_STATE"
wine_env_up || { echo "no Wine environment"; exit 0; }
wine_up=1
server=""
for s in $(pgrep -x wineserver64; pgrep -x wineserver); do
  # grep opens the file itself: a server that ended meanwhile is an error of grep's, silenced.
  grep -qxz "WINEPREFIX=$WINEPREFIX" "/proc/$s/environ" 2>/dev/null && server=$s
done

# "<tid> <comm> <ticks>" for every thread of a process.
thread_ticks() {
  local t
  for t in /proc/"$1"/task/*; do
    [ -r "$t/stat" ] || continue
    # The name may hold blanks: the fields after it are counted from the closing bracket.
    # A thread may end at any moment: every read of its files is a program's own open, so
    # nothing reports it (a shell redirection would print its error before 2>/dev/null).
    awk -v tid="${t##*/}" -v comm="$(sed 's/ /_/g' "$t/comm" 2>/dev/null)" \
      '{ sub(/^.*\) /, ""); print tid, comm, $12 + $13 }' "$t/stat" 2>/dev/null
  done
}
ticks_of() { awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat" 2>/dev/null || echo 0; }

# Starts a Windows program; the launcher's process becomes the program's own. After
# `settle` seconds, prints "<process %> <window thread %> <stream threads %> <server %>"
# over the measuring window: the window thread is the process's first thread, the stream
# threads are those the library names lyrafen_*, the rest are Wine's.
measure_program() { # settle program args...
  local settle=$1; shift
  wine "$@" >/dev/null 2>&1 &
  local pid=$!
  pids+=("$pid")
  sleep "$settle"
  local s0 t0 s1 t1
  thread_ticks "$pid" > "$work/before"; s0=$(ticks_of "${server:-0}"); t0=$(now)
  sleep "$measure"
  thread_ticks "$pid" > "$work/after"; s1=$(ticks_of "${server:-0}"); t1=$(now)
  kill "$pid" 2>/dev/null
  awk -v pid="$pid" -v s0="$s0" -v s1="$s1" -v t0="$t0" -v t1="$t1" -v hz="$hz" '
    FNR == NR { before[$1] = $3; next }
    { d = $3 - before[$1]; all += d
      if ($1 == pid) main += d; else if ($2 ~ /^lyrafen/) ours += d }
    END { k = 100 / hz / (t1 - t0)
      printf "%.2f %.2f %.2f %.2f\n", all * k, main * k, ours * k, (s1 - s0) * k }
  ' "$work/before" "$work/after"
}

cp -r "$app" "$work/player"
read -r player player_main player_ours player_server < <(measure_program 4 \
  "$work/player/Lyrafen.exe" "$(winepath -w "$work/track.mp3" 2>/dev/null)")
read -r sound_total _ _ sound_server < <(measure_program 2 "$sound_floor" \
  "$(winepath -w "$work/decoded.wav" 2>/dev/null)")
read -r bare _ _ bare_server < <(measure_program 2 "$floor" $((measure + 10)))

awk -v player="$player" -v pm="$player_main" -v po="$player_ours" -v ps="$player_server" \
    -v snd="$sound_total" -v ss="$sound_server" -v bare="$bare" -v bs="$bare_server" \
    -v lame="$lame_cpu" -v secs="$seconds" -v m="$measure" -v sound="$sound" 'BEGIN {
  ref = lame / secs * 100
  own = pm + po
  printf "over %d s of playback to %s (CPU time as %% of one core):\n", m, sound
  printf "  player, own threads, MP3 + spectrum:  %5.2f %%  (goal <= 1.0 %%)\n", own
  printf "    window thread:                      %5.2f %%\n", pm
  printf "    stream (decode and output) threads: %5.2f %%\n", po
  printf "  Wine threads in the player (audio):   %5.2f %%  (whole player %.2f %%, Wine server %.2f %%)\n", player - own, player, ps
  printf "  floor: bare waveOut, same PCM:        %5.2f %%  (Wine server %.2f %%)\n", snd, ss
  printf "  floor: bare window, same two timers:  %5.2f %%  (Wine server %.2f %%)\n", bare, bs
  printf "  lame --decode, per second of audio:   %5.2f %%  (%.2f s for %d s)\n", ref, lame, secs
}'
