#!/usr/bin/env bash
# Draws Lyrafen's default skin into the given folder: 23 PNG icons with alpha and the 4 JPEG
# bar pictures. Every icon is drawn 8 times larger with vector primitives and scaled down
# with a box filter, which gives clean anti-aliased edges at the small sizes the main window
# uses. The output is byte-for-byte reproducible: no time or date chunks are written.
set -euo pipefail
out=${1:?usage: make-skin.sh <output folder>}
mkdir -p "$out"

readonly SS=8                       # supersampling factor
readonly ACCENT='rgb(128,224,0)'    # the player's accent (default text and spectrum colour)
readonly ACCENT_LIGHT='rgb(178,255,72)'
readonly GLYPH='rgb(200,200,200)'   # icons at rest on the dark grey background
readonly RING='rgb(150,150,150)'
readonly BRIGHT='rgb(255,255,255)'  # icons under the pointer
readonly HALO='rgba(255,255,255,0.10)'
readonly DIM='rgb(140,140,140)'     # a mode that is off
readonly CLOSE_RED='rgb(214,64,64)'
readonly TRACK='rgb(92,92,92)'      # the unfilled part of the bars

# Drawing steps, one per line, in the icon's own pixel coordinates. Each step becomes its own
# -draw: ImageMagick 6 rejects some primitives that follow others in one round-capped MVG.
#   shape <colour> <filled primitive>
#   pen <colour> <width> <stroked primitive>
shape() { echo "stroke none fill $1 $2"; }
pen() { echo "fill none stroke $1 stroke-width $2 stroke-linecap round stroke-linejoin round $3"; }

# icon <file> <width> <height> <steps>
icon() {
  local file=$1 w=$2 h=$3 steps=() draws=() step
  mapfile -t steps <<< "$4"
  for step in "${steps[@]}"; do
    [ -n "$step" ] && draws+=(-draw "scale $SS,$SS $step")
  done
  convert -size $((w * SS))x$((h * SS)) xc:none "${draws[@]}" \
    -filter box -resize "${w}x${h}!" \
    -strip -define png:exclude-chunks=date,time,tIME +set date:create +set date:modify \
    "PNG32:$out/$file"
}

# bar <file> <width> <colour>: a 3-pixel-high bar with a faintly lighter middle line.
bar() {
  local file=$1 w=$2 colour=$3
  convert -size "${w}x3" "xc:$colour" \
    -fill 'rgba(255,255,255,0.10)' -draw "line 0,1 $((w - 1)),1" \
    -strip -sampling-factor 1x1 -quality 95 "JPG:$out/$file"
}

# arc <cx> <cy> <r> <from> <to>: the points of an open arc (degrees, clockwise from 3 o'clock
# on screen), for a polyline. ImageMagick 6 strokes the chord of an elliptic arc and closes
# stroked open paths, so curves are drawn as short straight segments.
arc() {
  awk -v cx="$1" -v cy="$2" -v r="$3" -v a0="$4" -v a1="$5" 'BEGIN {
    n = 12
    for (i = 0; i <= n; i++) {
      a = (a0 + (a1 - a0) * i / n) * 3.14159265358979 / 180
      printf " %.3f,%.3f", cx + r * cos(a), cy + r * sin(a)
    }
  }'
}

# Round transport buttons: a ring with a glyph; under the pointer the ring takes the accent
# and the disc a faint glow.
ring() { # <centre> <radius> <width> <colour>
  pen "$4" "$3" "circle $1,$1 $1,$(awk -v c="$1" -v r="$2" 'BEGIN { print c - r }')"
}
halo() { shape "$HALO" "circle $1,$1 $1,$(awk -v c="$1" -v r="$2" 'BEGIN { print c - r }')"; }

play_glyph() { shape "$1" "polygon 13.4,10.2 23.6,16.5 13.4,22.8"; }
pause_glyph() {
  shape "$1" "roundrectangle 11.8,10.5 14.8,22.5 0.8,0.8"
  shape "$1" "roundrectangle 18.2,10.5 21.2,22.5 0.8,0.8"
}
prev_glyph() {
  shape "$1" "rectangle 7.2,7.4 8.8,15.6"
  shape "$1" "polygon 15.6,7.4 9.4,11.5 15.6,15.6"
}
next_glyph() {
  shape "$1" "rectangle 14.2,7.4 15.8,15.6"
  shape "$1" "polygon 7.4,7.4 13.6,11.5 7.4,15.6"
}

transport() { # <file> <size> <glyph function>
  local file=$1 size=$2 glyph=$3 c r w
  c=$(awk -v s="$size" 'BEGIN { print s / 2 }')
  r=$(awk -v s="$size" 'BEGIN { print s / 2 - 1.7 }')
  w=$([ "$size" -gt 25 ] && echo 1.5 || echo 1.3)
  icon "$file.png" "$size" "$size" "$(ring "$c" "$r" "$w" "$RING"; $glyph "$GLYPH")"
  icon "${file}_h.png" "$size" "$size" \
    "$(halo "$c" "$r"; ring "$c" "$r" "$(awk -v w="$w" 'BEGIN { print w + 0.2 }')" "$ACCENT"
       $glyph "$BRIGHT")"
}
transport play 33 play_glyph
transport pause 33 pause_glyph
transport prev 23 prev_glyph
transport next 23 next_glyph

# Window buttons: under the pointer minimise gets a soft square, close a red disc.
min_glyph() { pen "$1" 1.6 "line 4,10.5 11,10.5"; }
exit_glyph() {
  pen "$1" 1.6 "line 4.6,4.6 10.4,10.4"
  pen "$1" 1.6 "line 10.4,4.6 4.6,10.4"
}
icon min.png 15 15 "$(min_glyph "$GLYPH")"
icon min_h.png 15 15 "$(shape "$HALO" "roundrectangle 0.5,0.5 14.5,14.5 3,3"; min_glyph "$BRIGHT")"
icon exit.png 15 15 "$(exit_glyph "$GLYPH")"
icon exit_h.png 15 15 "$(shape "$CLOSE_RED" "circle 7.5,7.5 7.5,0.5"; exit_glyph "$BRIGHT")"

# Play modes: the lit one in the accent colour, the other one grey.
repeat_glyph() {
  pen "$1" 1.4 "polyline 2.6,9.2 $(arc 5.2 7.3 2.6 180 270) 10.2,4.7"
  pen "$1" 1.4 "polyline 12.4,5.8 $(arc 9.8 7.7 2.6 0 90) 4.8,10.3"
  shape "$1" "polygon 9.8,2.2 13.2,4.7 9.8,7.2"
  shape "$1" "polygon 5.2,7.8 1.8,10.3 5.2,12.8"
}
one_glyph() { pen "$1" 1.2 "polyline 6.6,6.9 7.6,6.1 7.6,8.9"; }
shuffle_glyph() {
  pen "$1" 1.4 "polyline 1.8,4.7 3.8,4.7 8.6,10.3 10.6,10.3"
  pen "$1" 1.4 "polyline 1.8,10.3 3.8,10.3 8.6,4.7 10.6,4.7"
  shape "$1" "polygon 10.2,2.2 13.6,4.7 10.2,7.2"
  shape "$1" "polygon 10.2,7.8 13.6,10.3 10.2,12.8"
}
icon repeat_on.png 15 15 "$(repeat_glyph "$ACCENT")"
icon repeat_track_on.png 15 15 "$(repeat_glyph "$ACCENT"; one_glyph "$ACCENT")"
icon repeat.png 15 15 "$(repeat_glyph "$DIM")"
icon shuffle_on.png 15 15 "$(shuffle_glyph "$ACCENT")"
icon shuffle.png 15 15 "$(shuffle_glyph "$DIM")"

# The playlist switch: grey while the list is hidden, lit while it shows.
list_glyph() {
  local y
  for y in 4.6 8.5 12.4; do
    shape "$1" "circle 3.4,$y 3.4,$(awk -v y="$y" 'BEGIN { print y - 1.1 }')"
    pen "$1" 1.5 "line 6.6,$y 14,$y"
  done
}
icon menu1.png 17 17 "$(list_glyph "$GLYPH")"
icon menu1_h.png 17 17 "$(list_glyph "$BRIGHT")"
icon menu.png 17 17 "$(list_glyph "$ACCENT")"
icon menu_h.png 17 17 "$(list_glyph "$ACCENT_LIGHT")"

# Volume: a speaker sounding (unmuted) and a speaker crossed out (muted).
speaker() { shape "$1" "polygon 0.5,4.4 2.4,4.4 4.9,1.6 4.9,10.4 2.4,7.6 0.5,7.6"; }
waves() {
  pen "$1" 1 "polyline $(arc 4.6 6 2.2 -50 50)"
  pen "$1" 1 "polyline $(arc 4.6 6 4.2 -48 48)"
}
crossed() {
  pen "$1" 1.1 "line 6.3,4.6 9.1,7.4"
  pen "$1" 1.1 "line 9.1,4.6 6.3,7.4"
}
icon vol_h.png 10 12 "$(speaker "$GLYPH"; waves "$GLYPH")"
icon vol.png 10 12 "$(speaker "$DIM"; crossed "$DIM")"

# Bars: the fills in the accent colour over dimmer tracks.
bar progress.jpg 260 "$ACCENT"
bar progress_h.jpg 260 "$TRACK"
bar Volume.jpg 51 "$ACCENT"
bar Volume_h.jpg 51 "$TRACK"
