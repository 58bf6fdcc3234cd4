#!/usr/bin/env bash
# Draws Lyrafen's default skin into the given folder: 23 PNG icons with alpha and the 4 JPEG
# bar pictures. Every icon is drawn 8 times larger with vector primitives and scaled down
# with a box filter, which gives clean anti-aliased edges at the small sizes the main window
# uses. The output is byte-for-byte reproducible: no time or date chunks are written.
set -euo pipefail
out=${1:?usage: make-skin.sh <output folder>}
mkdir -p "$out"

readonly SS=8                      # supersampling factor
readonly ACCENT='rgb(128,224,0)'   # the player's accent (default text and spectrum colour)
readonly ACCENT_LIGHT='rgb(178,255,72)'
readonly GLYPH='rgb(200,200,200)'  # icons at rest on the dark grey background
readonly RING='rgb(150,150,150)'
readonly BRIGHT='rgb(255,255,255)' # icons under the pointer
readonly DIM='rgb(140,140,140)'    # a mode that is off
readonly CLOSE_RED='rgb(214,64,64)'
readonly TRACK='rgb(92,92,92)'     # the unfilled part of the bars

# icon <file> <width> <height> <MVG drawing in the icon's own pixel coordinates>
icon() {
  local file=$1 w=$2 h=$3 mvg=$4
  convert -size $((w * SS))x$((h * SS)) xc:none \
    -draw "scale $SS,$SS $mvg" \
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

# Round transport buttons: a ring with a glyph; under the pointer the ring takes the accent.
ring() { # <centre> <radius> <stroke> <ring colour> <disc fill>
  echo "fill $5 stroke $4 stroke-width $3 circle $1,$1 $1,$(echo "$1 - $2" | bc)"
}

play_glyph() { echo "stroke none fill $1 path 'M 13.2,10.2 L 23.6,16.5 L 13.2,22.8 Z'"; }
pause_glyph() {
  echo "stroke none fill $1 roundrectangle 11.8,10.5 14.8,22.5 0.8,0.8" \
       "roundrectangle 18.2,10.5 21.2,22.5 0.8,0.8"
}
prev_glyph() {
  echo "stroke none fill $1 rectangle 7.2,7.2 8.8,15.8" \
       "path 'M 15.6,7.2 L 9.2,11.5 L 15.6,15.8 Z'"
}
next_glyph() {
  echo "stroke none fill $1 rectangle 14.2,7.2 15.8,15.8" \
       "path 'M 7.4,7.2 L 13.8,11.5 L 7.4,15.8 Z'"
}

icon play.png 33 33 "$(ring 16.5 14.8 1.5 "$RING" none) $(play_glyph "$GLYPH")"
icon play_h.png 33 33 "$(ring 16.5 14.8 1.7 "$ACCENT" 'rgba(255,255,255,0.08)') $(play_glyph "$BRIGHT")"
icon pause.png 33 33 "$(ring 16.5 14.8 1.5 "$RING" none) $(pause_glyph "$GLYPH")"
icon pause_h.png 33 33 "$(ring 16.5 14.8 1.7 "$ACCENT" 'rgba(255,255,255,0.08)') $(pause_glyph "$BRIGHT")"
icon prev.png 23 23 "$(ring 11.5 10.3 1.3 "$RING" none) $(prev_glyph "$GLYPH")"
icon prev_h.png 23 23 "$(ring 11.5 10.3 1.5 "$ACCENT" 'rgba(255,255,255,0.08)') $(prev_glyph "$BRIGHT")"
icon next.png 23 23 "$(ring 11.5 10.3 1.3 "$RING" none) $(next_glyph "$GLYPH")"
icon next_h.png 23 23 "$(ring 11.5 10.3 1.5 "$ACCENT" 'rgba(255,255,255,0.08)') $(next_glyph "$BRIGHT")"

# Window buttons.
min_glyph() { echo "fill none stroke $1 stroke-width 1.6 stroke-linecap round line 4,10.5 11,10.5"; }
exit_glyph() {
  echo "fill none stroke $1 stroke-width 1.6 stroke-linecap round line 4.5,4.5 10.5,10.5" \
       "line 10.5,4.5 4.5,10.5"
}
icon min.png 15 15 "$(min_glyph "$GLYPH")"
icon min_h.png 15 15 "stroke none fill 'rgba(255,255,255,0.16)' roundrectangle 0.5,0.5 14.5,14.5 3,3 $(min_glyph "$BRIGHT")"
icon exit.png 15 15 "$(exit_glyph "$GLYPH")"
icon exit_h.png 15 15 "stroke none fill '$CLOSE_RED' circle 7.5,7.5 7.5,0.5 $(exit_glyph "$BRIGHT")"

# Play modes: the lit one in the accent colour, the other one grey.
repeat_glyph() {
  echo "fill none stroke $1 stroke-width 1.4 stroke-linecap round" \
       "path 'M 2.6,9 V 7.3 A 2.6,2.6 0 0 1 5.2,4.7 H 10.4'" \
       "path 'M 12.4,6 V 7.7 A 2.6,2.6 0 0 1 9.8,10.3 H 4.6'" \
       "stroke none fill $1 path 'M 10,2.3 L 13.2,4.7 L 10,7.1 Z'" \
       "path 'M 5,7.9 L 1.8,10.3 L 5,12.7 Z'"
}
one_glyph() {
  echo "fill none stroke $1 stroke-width 1.2 stroke-linecap round" \
       "line 7.6,6 7.6,9.2 line 6.5,6.8 7.6,6"
}
shuffle_glyph() {
  echo "fill none stroke $1 stroke-width 1.4 stroke-linecap round" \
       "path 'M 1.8,4.7 H 3.6 C 7,4.7 7.4,10.3 10.6,10.3 H 11'" \
       "path 'M 1.8,10.3 H 3.6 C 7,10.3 7.4,4.7 10.6,4.7 H 11'" \
       "stroke none fill $1 path 'M 10.6,2.3 L 13.8,4.7 L 10.6,7.1 Z'" \
       "path 'M 10.6,7.9 L 13.8,10.3 L 10.6,12.7 Z'"
}
icon repeat_on.png 15 15 "$(repeat_glyph "$ACCENT")"
icon repeat_track_on.png 15 15 "$(repeat_glyph "$ACCENT") $(one_glyph "$ACCENT")"
icon repeat.png 15 15 "$(repeat_glyph "$DIM")"
icon shuffle_on.png 15 15 "$(shuffle_glyph "$ACCENT")"
icon shuffle.png 15 15 "$(shuffle_glyph "$DIM")"

# The playlist switch: grey while the list is hidden, lit while it shows.
list_glyph() {
  echo "stroke none fill $1 circle 3.6,4.6 3.6,3.5 circle 3.6,8.5 3.6,7.4 circle 3.6,12.4 3.6,11.3" \
       "fill none stroke $1 stroke-width 1.5 stroke-linecap round" \
       "line 6.6,4.6 14,4.6 line 6.6,8.5 14,8.5 line 6.6,12.4 14,12.4"
}
icon menu1.png 17 17 "$(list_glyph "$GLYPH")"
icon menu1_h.png 17 17 "$(list_glyph "$BRIGHT")"
icon menu.png 17 17 "$(list_glyph "$ACCENT")"
icon menu_h.png 17 17 "$(list_glyph "$ACCENT_LIGHT")"

# Volume: a speaker sounding (unmuted) and a speaker crossed out (muted).
speaker() { echo "stroke none fill $1 path 'M 0.6,4.3 H 2.8 L 5.6,1.4 V 10.6 L 2.8,7.7 H 0.6 Z'"; }
icon vol_h.png 10 12 "$(speaker "$GLYPH") fill none stroke $GLYPH stroke-width 1.1 stroke-linecap round path 'M 7.2,3.9 A 2.6,2.6 0 0 1 7.2,8.1'"
icon vol.png 10 12 "$(speaker "$DIM") fill none stroke $DIM stroke-width 1.1 stroke-linecap round line 6.9,4.7 9.3,7.3 line 9.3,4.7 6.9,7.3"

# Bars: the fills in the accent colour over dimmer tracks.
bar progress.jpg 260 "$ACCENT"
bar progress_h.jpg 260 "$TRACK"
bar Volume.jpg 51 "$ACCENT"
bar Volume_h.jpg 51 "$TRACK"
