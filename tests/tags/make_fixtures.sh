#!/usr/bin/env bash
# Makes the tagged files of the tag tests: short tones encoded by Debian's encoders and
# tagged by Debian's tagging tools, each the way real files get their tags, plus real
# tagged files from TagLib's own test suite in Debian's taglib source package (see
# ORIGIN.md). Every file is named for what it shows; the tests hold the expected names.
# Usage: make_fixtures.sh <output-dir> <taglib-source-dir>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=${1:?output dir}
taglib=${2:?taglib source dir}
rm -rf "$out"
mkdir -p "$out"
cd "$out"
ff() { ffmpeg -nostdin -v error -y "$@"; }

# GBK bytes of the Chinese texts, as a Chinese Windows program writes them into 8-bit fields.
gbk() { printf '%s' "$1" | iconv -f UTF-8 -t GBK; }
zhou=$(gbk 周杰伦)
qingtian=$(gbk 晴天)

sox -q -n -r 44100 -c 2 -b 16 tone.wav synth 0.5 sine 1000 vol 0.5
lame --quiet -b 128 tone.wav plain.mp3

# ID3 by id3v2 (id3lib): ID3v1 only, ID3v2 only (frames marked ISO-8859-1), both.
cp plain.mp3 id3v1_ascii.mp3 && id3v2 -1 -a "Artist One" -t "Title One" id3v1_ascii.mp3
cp plain.mp3 id3v1_gbk.mp3 && id3v2 -1 -a "$zhou" -t "$qingtian" id3v1_gbk.mp3
cp plain.mp3 id3v2_latin1_gbk.mp3 && id3v2 -2 -a "$zhou" -t "$qingtian" id3v2_latin1_gbk.mp3
# Real Latin-1 whose bytes are also valid GBK pairs ("ós" is 0xF3 0x73, "íp" 0xED 0x70).
cp plain.mp3 id3v2_latin1_real.mp3 &&
  id3v2 -2 -a "$(printf 'Sigur R\xf3s')" -t "$(printf 'Hopp\xedpolla')" id3v2_latin1_real.mp3
cp plain.mp3 id3v1_title_only.mp3 && id3v2 -1 -t "Only A Title" id3v1_title_only.mp3
cp plain.mp3 title_with_bar.mp3 && id3v2 -2 -a "AC|DC" -t "Back In Black" title_with_bar.mp3
# ID3v2.4 in Unicode by eyeD3, with an ID3v1 tag in GBK behind it that must lose.
cp plain.mp3 id3v2_utf16.mp3 &&
  eyeD3 -Q --to-v2.4 --encoding utf16 -a 周杰伦 -t 七里香 id3v2_utf16.mp3 >/dev/null &&
  id3v2 -1 -a "$zhou" -t "$qingtian" id3v2_utf16.mp3
cp plain.mp3 id3v2_utf8_title_only.mp3 &&
  eyeD3 -Q --to-v2.4 --encoding utf8 -t "Prélude à l'après-midi" id3v2_utf8_title_only.mp3 >/dev/null
# A Chinese file name and no tags at all: the name stays as it is. (Named in UTF-8, which
# Wine shows to the program in its code page.)
cp plain.mp3 无标签.mp3

# Vorbis comments: FLAC by metaflac, Ogg Vorbis by vorbiscomment, Opus by ffmpeg.
flac -s -f tone.wav -o flac_vorbis_comment.flac
metaflac --set-tag=ARTIST=王菲 --set-tag=TITLE=红豆 flac_vorbis_comment.flac
oggenc -Q tone.wav -o vorbis_comment.ogg
vorbiscomment -w -t "ARTIST=Beyond" -t "TITLE=海阔天空" vorbis_comment.ogg
ff -i tone.wav -c:a libopus -b:a 64k -metadata artist=Opus -metadata title=歌 opus_tags.opus

# MP4 atoms: AAC by AtomicParsley, ALAC by ffmpeg.
ff -i tone.wav -c:a aac -b:a 96k plain.m4a
cp plain.m4a mp4_aac.m4a && AtomicParsley mp4_aac.m4a --artist "陈奕迅" --title "十年" \
  --overWrite >/dev/null
ff -i tone.wav -c:a alac -metadata artist="ALAC Artist" -metadata title="ALAC Title" mp4_alac.m4a

# ASF (WMA) by ffmpeg.
ff -i tone.wav -c:a wmav2 -b:a 64k -metadata artist="张学友" -metadata title="吻别" asf.wma

# APE tags: WavPack by ffmpeg, Musepack by mpcenc.
ff -i tone.wav -c:a wavpack -metadata artist="WV Artist" -metadata title="WV Title" ape_tag.wv
mpcenc --silent --overwrite --artist "MPC Artist" --title "MPC Title" tone.wav ape_tag.mpc

# ID3 in AIFF and RIFF INFO in WAV by ffmpeg, the INFO once in UTF-8 and once in GBK as
# a Chinese Windows program writes it. (ID3 in WAV comes from TagLib's suite below.)
ff -i tone.wav -c:a pcm_s16be -write_id3v2 1 -metadata artist="AIFF Artist" \
  -metadata title="AIFF Title" id3_in.aiff
ff -i tone.wav -c:a pcm_s16le -metadata artist="INFO Artist" -metadata title="信息" \
  riff_info.wav
ff -i tone.wav -c:a pcm_s16le -metadata artist="$zhou" -metadata title="$qingtian" \
  riff_info_gbk.wav

# ReplayGain written by each tagging tool where its users write it (the values differ from
# file to file, so a value read from the wrong field shows).
cp plain.mp3 rg_id3v24_txxx.mp3 && eyeD3 -Q --to-v2.4 \
  --user-text-frame "REPLAYGAIN_TRACK_GAIN:-6.20 dB" \
  --user-text-frame "REPLAYGAIN_TRACK_PEAK:0.988525" \
  --user-text-frame "REPLAYGAIN_ALBUM_GAIN:-7.10 dB" \
  --user-text-frame "REPLAYGAIN_ALBUM_PEAK:1.000000" rg_id3v24_txxx.mp3 >/dev/null
# (id3v2 keeps one TXXX frame of all it is given.)
cp plain.mp3 rg_id3v23_txxx.mp3 && id3v2 -2 --TXXX "replaygain_track_gain:+2.50 dB" rg_id3v23_txxx.mp3
# MP3Gain's place: an APEv2 tag at the end (written byte for byte, as Debian has no tool
# that writes one into an MP3), here behind an ID3v2 tag holding the title.
cp plain.mp3 rg_ape_behind_id3v2.mp3
"$here/append_apev2.py" rg_ape_behind_id3v2.mp3 "REPLAYGAIN_TRACK_GAIN=-3.00 dB" \
  "REPLAYGAIN_TRACK_PEAK=0.750000"
eyeD3 -Q --to-v2.4 -t "APE Behind" rg_ape_behind_id3v2.mp3 >/dev/null
flac -s -f tone.wav -o rg.flac
metaflac --set-tag="REPLAYGAIN_TRACK_GAIN=-8.00 dB" --set-tag="REPLAYGAIN_TRACK_PEAK=0.900000" \
  --set-tag="REPLAYGAIN_ALBUM_GAIN=-9.50 dB" --set-tag="REPLAYGAIN_ALBUM_PEAK=0.950000" rg.flac
oggenc -Q tone.wav -o rg.ogg
vorbiscomment -w -t "REPLAYGAIN_TRACK_GAIN=+4.25 dB" -t "REPLAYGAIN_ALBUM_GAIN=+3.75 dB" rg.ogg
flac -s -f --ogg -T "REPLAYGAIN_TRACK_GAIN=-1.50 dB" -T "REPLAYGAIN_TRACK_PEAK=0.600000" \
  tone.wav -o rg_ogg_flac.oga
# Opus: R128 gains in 1/256 dB (-2560 is -10 dB from -23 LUFS, -5 dB from ReplayGain's
# reference), and a REPLAYGAIN field that R128 must win over.
opusenc --quiet --comment R128_TRACK_GAIN=-2560 --comment R128_ALBUM_GAIN=256 \
  --comment "REPLAYGAIN_TRACK_GAIN=+1.00 dB" tone.wav rg.opus
wavpack -q -w "REPLAYGAIN_TRACK_GAIN=-2.25 dB" -w "REPLAYGAIN_ALBUM_GAIN=-2.75 dB" \
  tone.wav -o rg.wv
mpcenc --silent --overwrite --tag "REPLAYGAIN_TRACK_GAIN=-4.00 dB" \
  --tag "REPLAYGAIN_TRACK_PEAK=0.800000" tone.wav rg.mpc
ff -i tone.wav -c:a aac -b:a 96k plain_rg.m4a
AtomicParsley plain_rg.m4a --rDNSatom "-5.50 dB" name=replaygain_track_gain domain=com.apple.iTunes \
  --rDNSatom "0.700000" name=replaygain_track_peak domain=com.apple.iTunes \
  --rDNSatom "-6.50 dB" name=replaygain_album_gain domain=com.apple.iTunes \
  --output rg.m4a >/dev/null
ff -i tone.wav -c:a wmav2 -b:a 64k -metadata REPLAYGAIN_TRACK_GAIN="-7.75 dB" \
  -metadata REPLAYGAIN_ALBUM_GAIN="-8.25 dB" rg.wma
# Values no tagger means: every one ignored.
flac -s -f tone.wav -o rg_malformed.flac
metaflac --set-tag="REPLAYGAIN_TRACK_GAIN=+abc dB" --set-tag="REPLAYGAIN_TRACK_PEAK=nan" \
  --set-tag="REPLAYGAIN_ALBUM_GAIN=1000 dB" --set-tag="REPLAYGAIN_ALBUM_PEAK=-1" rg_malformed.flac

# Real files from TagLib's test suite: tagged by other people's programs, and damaged ones
# that must leave the row under its file name without stopping anything.
for f in silence-44-s.flac tagged.wv tagged.tta w000.mp3 ilst-is-last.m4a silence-1.wma \
  has-tags.m4a duplicate_id3v2.aiff duplicate_tags.wav test.xm test.it test.s3m test.mod mac-399-tagged.ape \
  segfault.wav segfault.aif segfault.mpc segfault2.mpc segfault.oga infloop.wav infloop.wv \
  infloop.mpc infloop.m4a excessive_alloc.mp3 excessive_alloc.aif zerodiv.ape zerodiv.mpc \
  garbage.mp3; do
  cp "$taglib/tests/data/$f" "taglib-$f"
done
rm -f tone.wav plain.mp3 plain.m4a plain_rg.m4a
touch .done
