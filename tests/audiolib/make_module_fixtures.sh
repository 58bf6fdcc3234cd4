#!/usr/bin/env bash
# Gathers the tracker-module test files into one folder: the MOD and S3M test modules of
# Debian's libopenmpt source package (from the cache tools/debian-source.sh keeps), the
# committed ones of data/modules/ (origins in its ORIGIN.md), and damaged copies that must be
# refused or end cleanly. Usage: make_module_fixtures.sh <output-dir>
set -euo pipefail
out=${1:?output dir}
here=$(cd "$(dirname "$0")" && pwd)
src=$("$here/../../tools/debian-source.sh" libopenmpt)
mkdir -p "$out"
cp "$src/test/test.mod" "$src/test/test.s3m" "$out/"
modules=$here/data/modules
cp "$modules/"*.it "$modules/"*.xm "$modules/"*.mtm "$modules/"*.umx "$modules/"*.mo3 "$out/"
cd "$out"
# Cut off in the middle of the sample data, and in the middle of the header.
head -c 3000 mph.xm > truncated.xm
head -c 200 biniax_common02.it > truncated_header.it
# Bytes with no module in them, the same every run.
LC_ALL=C awk 'BEGIN { srand(16); for (i = 0; i < 8192; i++) printf "%c", int(rand() * 256) }' \
  > random.mod
touch .done
