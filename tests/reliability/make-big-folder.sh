#!/usr/bin/env bash
# Makes a folder of N empty ".mp3" files from the host side: creating them through Wine
# is quadratic (each create scans the folder for a case-insensitive match).
set -euo pipefail
dir=$1 count=$2
if [ -f "$dir/.complete-$count" ]; then exit 0; fi
rm -rf "$dir"
mkdir -p "$dir"
cd "$dir"
seq -f 'track%06g.mp3' 0 $((count - 1)) | xargs touch
touch ".complete-$count"
