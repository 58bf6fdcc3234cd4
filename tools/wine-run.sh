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
if [ -z "${DISPLAY:-}" ] && [ -f "$state/display" ]; then export DISPLAY=$(cat "$state/display"); fi
exec timeout -k 5 "${LYRAFEN_RUN_TIMEOUT:-120}" wine "$@"
