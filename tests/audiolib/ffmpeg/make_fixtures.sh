#!/usr/bin/env bash
# Makes the fixtures of the format add-on tests, with Debian's encoders, and each file's
# reference decode (raw little-endian samples) by the reference decoder:
#   <name>.s16  16-bit integers, for the lossless formats (compared bit for bit)
#   <name>.f32  32-bit floats, for the lossy ones (compared within the reference's rounding)
# The real files in data/ (see its ORIGIN.md) are copied in and get their references too.
# Usage: make_fixtures.sh <output-dir> <data-dir>
set -euo pipefail
out=${1:?output dir}
data=${2:?data dir}
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$out"
cd "$out"
ff() { ffmpeg -nostdin -v error -y "$@"; }

# The same 5.000 s, 1 kHz tone as the other audio fixtures; AC-3 needs 48 kHz.
sox -q -n -r 44100 -c 2 -b 16 tone.wav synth 5 sine 1000 vol 0.8
sox -q -n -r 48000 -c 2 -b 16 tone48.wav synth 5 sine 1000 vol 0.8
sox -q -n -r 44100 -c 1 -b 16 tone_mono.wav synth 5 sine 1000 vol 0.8
# 5.1: the tone on the fronts; quieter other tones on centre and surrounds, the LFE low.
sox -q -n -r 48000 -c 6 -b 16 tone51.wav synth 5 sine 1000 sine 1000 sine 2000 sine 60 \
  sine 3000 sine 3000 remix 1 2 3v0.3 4v0.3 5v0.3 6v0.3 vol 0.5

# Layouts that are not the usual one of their channel count, one file each, every speaker
# with its own tone (front left 500 Hz, front right 700 Hz, centre 1100 Hz, LFE 70 Hz, back
# centre 1700 Hz): the channels relabelled, in order, as the named layout.
layout() {  # <out> <rate> <ffmpeg layout> <codec options...>
  local out=$1 rate=$2 name=$3
  shift 3
  local tones=() map=() i=0
  for speaker in $(ffmpeg -hide_banner -layouts | awk -v n="$name" '$1 == n {print $2}' |
    tr '+' ' '); do
    case $speaker in
      FL) tones+=(sine 500) ;; FR) tones+=(sine 700) ;; FC) tones+=(sine 1100) ;;
      LFE) tones+=(sine 70) ;; BC) tones+=(sine 1700) ;;
      *) echo "no tone for $speaker" >&2; exit 1 ;;
    esac
    map+=($i)
    i=$((i + 1))
  done
  sox -q -n -r "$rate" -c "$i" -b 16 "$out.wav" synth 3 "${tones[@]}" vol 0.5
  ff -i "$out.wav" -af "channelmap=map=$(IFS='|'; echo "${map[*]}"):channel_layout=$name" "$@" \
    "$out"
  rm -f "$out.wav"
}
layout layout_ac3_3_1.ac3 48000 4.0 -c:a ac3 -b:a 256k      # AC-3 3/1
layout layout_alac_4.m4a 44100 4.0 -c:a alac                # Apple Lossless, four channels
layout layout_ac3_3_0_lfe.ac3 48000 3.1 -c:a ac3 -b:a 256k  # AC-3 3/0 + LFE
layout layout_ac3_3_1_lfe.ac3 48000 4.1 -c:a ac3 -b:a 256k  # AC-3 3/1 + LFE

ff -i tone.wav -c:a aac -b:a 128k tone.m4a
ff -i tone.wav -c:a aac -b:a 128k -f adts tone.aac
ff -i tone_mono.wav -c:a aac -b:a 64k tone_mono.m4b
ff -i tone.wav -c:a alac tone_alac.m4a
ff -i tone48.wav -c:a ac3 -b:a 192k tone.ac3
ff -i tone48.wav -c:a eac3 -b:a 192k tone_eac3.ac3
ff -i tone51.wav -c:a ac3 -b:a 448k tone_51.ac3
ff -i tone51.wav -c:a aac -b:a 384k tone_51.m4a
ff -i tone.wav -c:a wmav2 -b:a 128k tone.wma
ff -i tone.wav -c:a wmav1 -b:a 128k tone_wma1.wma
ff -i tone.wav -c:a tta tone.tta
# 8-bit: unsigned samples, the one such format of the add-ons.
ff -i tone.wav -c:a tta -sample_fmt u8 tone_u8.tta
wavpack -q -y tone.wav -o tone.wv
# Hybrid: the lossy part alone, as a player meets it without its correction file.
wavpack -q -y -b256 tone.wav -o tone_hybrid.wv
ff -i tone.wav -c:a wavpack tone_ffenc.wv
mpcenc --silent --overwrite tone.wav tone.mpc
# Real files from public test suites (data/ORIGIN.md), and some made from them without
# re-encoding: an APE file cut short of what its header promises, an AC-3 stream with an
# APEv2 tag after its last frame, and two Musepack SV7 streams whose frames are the real
# file's with another count of samples in the last frame: more than the frames decode to,
# and none at all (not true gapless, as the encoders before it wrote).
real=(mac-399.ape lossless.wma wmapro.wma click.mpc four_channels.wv faac.m4a nero.m4a
  mono32k.m4a itunes_alac.m4a itunes_aac.m4a faac.aac mono11k.aac silence44.ac3 silence44.eac3 wmav2_48k.wma
  wmav2_cut.wma wmalossless_silence.wma sv7_apetag.mpc sv7_trailer_zero.mpc)
for f in "${real[@]}"; do cp "$data/$f" .; done
head -c 50000 mac-399.ape > cut.ape
cat silence44.ac3 "$data"/apev2.tag > tagged.ac3
"$here"/sv7_last_frame.py sv7_apetag.mpc sv7_long_last_frame.mpc 1000
"$here"/sv7_last_frame.py sv7_apetag.mpc sv7_not_gapless.mpc none

# References. Lossless: the format's own decoder where Debian has one (WavPack), else FFmpeg.
for f in tone.wv tone_hybrid.wv tone_ffenc.wv four_channels.wv; do
  wvunpack -q -y -r "$f" -o "$f.s16"
done
for f in tone_alac.m4a tone.tta tone_u8.tta mac-399.ape cut.ape lossless.wma wmalossless_silence.wma \
  itunes_alac.m4a; do
  # The cut file's last frame is damaged: FFmpeg says so, and writes what it decoded.
  ff -v fatal -i "$f" -f s16le -c:a pcm_s16le "$f.s16"
done
# Lossy: FFmpeg's decoders are the reference for AAC, AC-3 and WMA; mpcdec for Musepack.
for f in tone.m4a tone.aac tone_mono.m4b tone.ac3 tone_eac3.ac3 tone_51.ac3 tone_51.m4a tone.wma \
  tone_wma1.wma wmapro.wma faac.m4a nero.m4a mono32k.m4a itunes_aac.m4a faac.aac mono11k.aac silence44.ac3 \
  silence44.eac3 wmav2_48k.wma wmav2_cut.wma; do
  ff -v fatal -i "$f" -f f32le -c:a pcm_f32le "$f.f32"
done
for f in tone.mpc click.mpc sv7_apetag.mpc sv7_trailer_zero.mpc sv7_long_last_frame.mpc \
  sv7_not_gapless.mpc; do
  # It fails when it decodes another count than the header states, having written them.
  mpcdec "$f" "$f.wav" >/dev/null 2>&1 || [[ -s $f.wav ]]
  sox -q "$f.wav" -t f32 "$f.f32"
  rm -f "$f.wav"
done

# The tag is not audio: the stream's reference is the untagged stream's (FFmpeg's parser
# fuses the last frame with the tag and drops both).
cp silence44.ac3.f32 tagged.ac3.f32

# Each file's true length in sample frames, <name>.frames: what its reference decode holds,
# except where an MP4 edit list ends the track before the encoder's padding, which FFmpeg's
# command line keeps: there the track's own duration; and in Musepack, see below.
for ref in *.s16 *.f32; do
  f=${ref%.*}
  case $f in
  *.wv) channels=$(wvunpack -s "$f" 2>&1 | sed -n 's/^channels: *\([0-9]*\).*/\1/p') ;;
  *) channels=$(ffprobe -v error -select_streams a:0 -show_entries stream=channels -of csv=p=0 \
    "$f" | head -n 1) ;;
  esac
  case $ref in *.s16) bytes=2 ;; *) bytes=4 ;; esac
  frames=$(( $(stat -c %s "$ref") / (bytes * channels) ))
  case $f in
  *.m4a | *.m4b)
    { read -r rate; read -r tb; read -r stated; } < <(ffprobe -v error -select_streams a:0 \
      -show_entries stream=sample_rate,time_base,duration_ts -of default=nw=1:nk=1 "$f")
    stated=$(( stated * rate * ${tb%/*} / ${tb#*/} ))
    (( stated < frames )) && frames=$stated
    # iTunes's gapless record: priming, padding and the count of samples that are audio
    # (hexadecimal). FFmpeg drops the priming but plays the padding.
    smpb=$(ffprobe -v error -show_entries format_tags=iTunSMPB -of default=nw=1:nk=1 "$f")
    if [[ -n $smpb ]]; then
      read -r _ _ _ valid _ <<< "$smpb"
      frames=$(( 16#$valid ))
    fi
    ;;
  *.mpc)
    # mpcdec decodes an SV7 stream's last frame as far as the count after it in the
    # bitstream says, and states the header's count as the length; where the two disagree
    # (a count of 0 after the frames, outside the 1 to 1152 the format allows) the header's
    # is the stream's, and the decoder's output past it is the encoder's padding.
    stated=$(mpcdec -i "$f" 2>&1 | sed -n 's/^length:.*(\([0-9]*\) samples)/\1/p')
    [[ -n $stated ]] && (( stated < frames )) && frames=$stated
    ;;
  esac
  echo "$frames" > "$f.frames"
done
touch .done
