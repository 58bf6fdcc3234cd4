#!/usr/bin/env bash
# Runs every test suite: native (sanitizers), short fuzz runs, then the Windows build under Wine.
set -uo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
export LYRAFEN_WINE_STATE=$(mkdir -p "$build/wine" && cd "$build/wine" && pwd)
status=0
run_ctest() { # dir label jobs [ctest options...]
  echo "== $2 tests"
  local dir=$1 jobs=${3:-2}
  shift 3 2>/dev/null || shift $#
  ctest --test-dir "$dir" --output-on-failure -j"$jobs" "$@" || status=1
}
run_ctest "$build/native" native
run_ctest "$build/fuzz" fuzz
# shellcheck source=wine-env.sh
source "$here/wine-env.sh" "$LYRAFEN_WINE_STATE"
if wine_env_up; then
  # One at a time: the windows of parallel GUI tests share one display and would take
  # the focus and activation from each other. A failing test is never run again: it
  # passes the first time or fails for a reason.
  run_ctest "$build/win" windows 1
else
  echo "could not prepare the Wine environment"; status=1
fi
wine_env_down
exit $status
