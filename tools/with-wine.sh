#!/usr/bin/env bash
# Runs one command inside the prepared Wine environment of a build tree, then tears it down.
#   tools/with-wine.sh <build dir> command...
build=$1; shift
here=$(cd "$(dirname "$0")" && pwd)
export LYRAFEN_WINE_STATE=$(mkdir -p "$build/wine" && cd "$build/wine" && pwd)
source "$here/wine-env.sh" "$LYRAFEN_WINE_STATE"
wine_env_up || exit 1
"$@"
rc=$?
wine_env_down
exit $rc
