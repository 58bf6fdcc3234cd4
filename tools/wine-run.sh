#!/usr/bin/env bash
# Runs one Windows program under the private Wine environment prepared by wine-env.sh.
# Used as CTest's emulator for the cross-built tests. A hard timeout guards every run:
# a hung GUI must fail the test, never stall the suite.
#   LYRAFEN_WINE_STATE  state dir (default: <repo>/build/wine)
#   LYRAFEN_RUN_TIMEOUT seconds (default 120)
here=$(cd "$(dirname "$0")" && pwd)
state=${LYRAFEN_WINE_STATE:-$here/../build/wine}
# shellcheck source=wine-env.sh
source "$here/wine-env.sh" "$state"
# Every run is in a known code page: the Chinese system's, or the one LYRAFEN_WINE_LOCALE
# names. Without its locale Wine would silently take 1252, so the run stops here instead.
wine_env_lang || {
  echo "wine-run: the locale ${LYRAFEN_WINE_LOCALE:-zh_CN.UTF-8} is missing under $LOCPATH;" \
    "run wine_env_up (tools/wine-env.sh) first" >&2
  exit 1
}
if [ -z "${DISPLAY:-}" ] && [ -f "$state/display" ]; then export DISPLAY=$(cat "$state/display"); fi
exec timeout -k 5 "${LYRAFEN_RUN_TIMEOUT:-120}" wine "$@"
