#!/usr/bin/env bash
# Small images with known pixels for the image-button tests.
set -euo pipefail
out=${1:?output folder}
mkdir -p "$out"
png() { # <convert arguments...> <output>
  convert "${@:1:$#-1}" -strip -define png:exclude-chunks=date,time,tIME \
    +set date:create +set date:modify "${@: -1}"
}
# Left half opaque red, right half fully transparent.
png -size 20x10 xc:none -fill 'rgb(255,0,0)' -draw 'rectangle 0,0 9,9' "PNG32:$out/half.png"
png -size 20x10 xc:'rgb(0,0,255)' "PNG32:$out/blue.png"
png -size 20x10 xc:'rgb(0,255,0)' "PNG32:$out/green.png"
png -size 20x10 xc:'rgb(255,255,0)' "PNG32:$out/yellow.png"
png -size 40x20 xc:'rgb(0,0,255)' "PNG32:$out/wide.png"
png -size 10x10 xc:'rgb(0,0,255)' "PNG32:$out/small.png"
# Two frames: red first, then blue.
convert -delay 10 -size 8x8 xc:'rgb(255,0,0)' xc:'rgb(0,0,255)' -loop 0 "GIF:$out/anim.gif"
head -c 40 "$out/half.png" > "$out/truncated.png"
printf 'not an image at all\n' > "$out/text.png"
: > "$out/empty.png"
