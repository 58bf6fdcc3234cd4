#!/usr/bin/env bash
# Makes the tagged files of the tag tests: short tones encoded by Debian's encoders and
# tagged by Debian's tagging tools, each the way real files get their tags, plus real
# tagged files from TagLib's own test suite in Debian's taglib source package (see
# ORIGIN.md). Every file is named for what it shows; the tests hold the expected names.
# Usage: make_fixtures.sh <output-dir> <taglib-source-dir>
set -euo pipefail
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

# Real files from TagLib's test suite: tagged by other people's programs, and damaged ones
# that must leave the row under its file name without stopping anything.
for f in silence-44-s.flac tagged.wv tagged.tta w000.mp3 ilst-is-last.m4a silence-1.wma \
  has-tags.m4a duplicate_id3v2.aiff duplicate_tags.wav test.xm test.it test.s3m test.mod mac-399-tagged.ape \
  segfault.wav segfault.aif segfault.mpc segfault2.mpc segfault.oga infloop.wav infloop.wv \
  infloop.mpc infloop.m4a excessive_alloc.mp3 excessive_alloc.aif zerodiv.ape zerodiv.mpc \
  garbage.mp3; do
  cp "$taglib/tests/data/$f" "taglib-$f"
done
rm -f tone.wav plain.mp3 plain.m4a
touch .done
