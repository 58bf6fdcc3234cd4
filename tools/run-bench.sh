#!/usr/bin/env bash
# Runs every benchmark executable (native ones from the optimised build, Windows ones under
# Wine) and writes their figures, with the machine they ran on, to a Markdown report.
# Benchmarks live in bench/<area>/ and are named bench_*; each compares itself against a
# reference tool measured in the same run.
set -uo pipefail
build=${1:-build}
report=${2:-bench/REPORT.md}
here=$(cd "$(dirname "$0")" && pwd)
export LYRAFEN_SOURCE_DIR=$(cd "$here/.." && pwd)
export LYRAFEN_WINE_STATE=$(mkdir -p "$build/wine" && cd "$build/wine" && pwd)
out=$(mktemp)
{
  echo "# Lyrafen benchmark report"
  echo
  echo "Written by \`make bench\` on $(date -u '+%Y-%m-%d %H:%M UTC'): $(nproc) cores,"
  echo "$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'),"
  echo "$(free -g | awk '/Mem:/ {print $2}') GiB, load average $(cut -d' ' -f1-3 /proc/loadavg) at the start."
  echo "Windows figures are measured under Wine $(wine --version 2>/dev/null | cut -d' ' -f1 | sed 's/wine-//')."
  echo "Each benchmark states its goal and the reference it was measured against."
  echo
} > "$out"
# The report holds the figures a benchmark prints on its output; what it or a tool under it
# says on its error output (a warning, a process that ended while it was looked at) shows
# on the terminal only.
run_one() { # title command...
  echo "== $1"
  { echo "## $1"; echo; echo '```'; } >> "$out"
  shift
  "$@" | tee -a "$out"
  { echo '```'; echo; } >> "$out"
}
for b in $(find "$build/release/bench" -type f -name 'bench_*' -perm -u+x 2>/dev/null | sort); do
  run_one "$(basename "$b") (native)" "$b"
done
source "$here/wine-env.sh" "$LYRAFEN_WINE_STATE"
wine_env_up || exit 1
for b in $(find "$build/win/bench" -type f -name 'bench_*.exe' 2>/dev/null | sort); do
  run_one "$(basename "$b" .exe) (Windows, under Wine)" env LYRAFEN_BINARY_DIR="$(cd "$build/win" && pwd)" LYRAFEN_RUN_TIMEOUT=900 "$here/wine-run.sh" "$b"
done
wine_env_down
mv "$out" "$report"
echo "wrote $report"
