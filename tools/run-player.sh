#!/usr/bin/env bash
# Starts the built player from dist/Lyrafen under Wine. With a DISPLAY it shows there;
# without one it starts a private Xvfb, waits for the main window and saves
# dist/screenshot.png, then stops the player.
set -uo pipefail
dist=${1:?dist dir}; shift
file=${1:-}
here=$(cd "$(dirname "$0")" && pwd)
state=$(mkdir -p build/wine-run && cd build/wine-run && pwd)
[ -n "${DISPLAY:-}" ] && export LYRAFEN_KEEP_DISPLAY=1
source "$here/wine-env.sh" "$state"
wine_env_up || exit 1
args=()
if [ -n "$file" ]; then
  case "$file" in /*) ;; *) file="$PWD/$file" ;; esac
  args=("$(winepath -w "$file" 2>/dev/null)")
fi
cd "$dist"
if [ -n "${LYRAFEN_KEEP_DISPLAY:-}" ]; then
  wine Lyrafen.exe "${args[@]}"
  rc=$?
  wine_env_down
  exit $rc
fi
wine Lyrafen.exe "${args[@]}" &
pid=$!
for i in $(seq 1 100); do
  xwininfo -root -tree 2>/dev/null | grep -q '"Lyrafen' && break
  sleep 0.2
done
sleep 2
import -window root "$OLDPWD/dist/screenshot.png" && echo "screenshot: dist/screenshot.png"
kill $pid 2>/dev/null
wine_env_down
