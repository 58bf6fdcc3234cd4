#!/usr/bin/env bash
# Runs every benchmark executable (native ones directly, Windows ones under Wine) and
# prints their figures. Benchmarks live in bench/<area>/ and are named bench_*.
set -uo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
export LYRAFEN_SOURCE_DIR=$(cd "$here/.." && pwd)
export LYRAFEN_WINE_STATE=$(mkdir -p "$build/wine" && cd "$build/wine" && pwd)
for b in $(find "$build/native/bench" -type f -name 'bench_*' -perm -u+x 2>/dev/null | sort); do
  echo "== $(basename "$b")"
  "$b"
done
source "$here/wine-env.sh" "$LYRAFEN_WINE_STATE"
wine_env_up || exit 1
for b in $(find "$build/win/bench" -type f -name 'bench_*.exe' 2>/dev/null | sort); do
  echo "== $(basename "$b") (Wine)"
  LYRAFEN_RUN_TIMEOUT=600 "$here/wine-run.sh" "$b"
done
wine_env_down
