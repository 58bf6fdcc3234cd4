#!/usr/bin/env bash
# Gathers the tracker-module test files into one folder: the MOD and S3M test modules of
# Debian's libopenmpt source package (from the cache tools/debian-source.sh keeps), the
# committed ones of data/modules/ (origins in its ORIGIN.md), compressed copies (gzip and
# ZIP, as modules are often kept), and damaged copies that must be refused or end cleanly.
# Usage: make_module_fixtures.sh <output-dir>
set -euo pipefail
out=${1:?output dir}
here=$(cd "$(dirname "$0")" && pwd)
src=$("$here/../../tools/debian-source.sh" libopenmpt)
mkdir -p "$out"
cp "$src/test/test.mod" "$src/test/test.s3m" "$out/"
modules=$here/data/modules
cp "$modules/"*.it "$modules/"*.xm "$modules/"*.mtm "$modules/"*.umx "$modules/"*.mo3 "$out/"
cd "$out"
# Compressed: gzip streams, and a ZIP archive with the module deflated inside.
gzip -9 -n -c test.mod > test.mod.gz
gzip -9 -n -c mph.xm > mph.xmz
rm -f biniax_common02.itz
zip -q -9 -X biniax_common02.itz biniax_common02.it
# Cut off in the middle of the sample data, and in the middle of the header.
head -c 3000 mph.xm > truncated.xm
head -c 200 biniax_common02.it > truncated_header.it
# Compressed ones cut short: the stream's end and check sum, and the archive's directory.
head -c "$(($(stat -c %s mph.xmz) / 2))" mph.xmz > truncated.xmz
head -c "$(($(stat -c %s biniax_common02.itz) - 30))" biniax_common02.itz > truncated.itz
# Bytes with no module in them, the same every run.
LC_ALL=C awk 'BEGIN { srand(16); for (i = 0; i < 8192; i++) printf "%c", int(rand() * 256) }' \
  > random.mod
touch .done
