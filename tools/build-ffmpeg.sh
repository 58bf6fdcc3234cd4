#!/usr/bin/env bash
# Cross-builds the few parts of FFmpeg the format add-ons decode with, for 64-bit Windows,
# from Debian 12's own source package, as LGPL shared libraries.
#
#   tools/build-ffmpeg.sh      prints the folder holding bin/ (the DLLs), lib/ and include/
#
# Built once per machine and cached outside the clone by tools/cached-build.sh (the key covers
# this script, so every option in it, and the compiler).
#
# The DLLs carry a name of their own (avcodec-lyrafen-59.dll, not avcodec-59.dll): Windows
# binds an import to a DLL of the same name already loaded into the process, so a stock
# FFmpeg that another program's code brought in first (a shell extension in the open dialog)
# would otherwise be used in place of ours, with its own configuration or version.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/cached-build.sh"
src=$("$here/debian-source.sh" ffmpeg)
command -v nasm >/dev/null || { echo "build-ffmpeg: nasm is missing (make deps)" >&2; exit 1; }

# Only what the add-ons decode: AAC (plain and HE) and Apple Lossless in MP4 and ADTS,
# AC-3 and E-AC-3, Monkey's Audio, Musepack SV7/SV8, True Audio and WMA 1/2/Pro/Lossless
# (WavPack has its own library). No encoders, no network, no programs, no GPL or non-free parts.
demuxers=(aac mov ac3 eac3 ape mpc mpc8 tta asf)
decoders=(aac alac ac3 eac3 ape mpc7 mpc8 tta wmav1 wmav2 wmapro wmalossless)
parsers=(aac ac3)
options=(--target-os=mingw32 --arch=x86_64 --cross-prefix=$lyrafen_host-
  --cc=$lyrafen_cc --enable-cross-compile --pkg-config=false
  --enable-shared --disable-static --build-suffix=-lyrafen
  --disable-programs --disable-doc --disable-debug
  --disable-autodetect --enable-w32threads --disable-network --disable-everything
  --disable-avdevice --disable-avfilter --disable-swscale --disable-swresample
  --disable-postproc --enable-avformat --enable-avcodec --enable-protocol=file
  --extra-ldflags=-static-libgcc
  # avutil's clock calls come from winpthreads in this toolchain: linked in, not a DLL to ship.
  --extra-libs=-Wl,-Bstatic,-lwinpthread,-Bdynamic)
for d in "${demuxers[@]}"; do options+=("--enable-demuxer=$d"); done
for d in "${decoders[@]}"; do options+=("--enable-decoder=$d"); done
for p in "${parsers[@]}"; do options+=("--enable-parser=$p"); done

build() {
  local out=$1
  "$src/configure" --prefix="$out" "${options[@]}" >configure.log 2>&1 ||
    { tail -30 configure.log; return 1; }
  make -j"$(nproc)" >make.log 2>&1 || { tail -40 make.log; return 1; }
  make install >install.log 2>&1 || { tail -20 install.log; return 1; }
  rm -f "$out"/bin/*.lib
  $lyrafen_host-strip --strip-unneeded "$out"/bin/*.dll
  # Only system DLLs (and each other) may be needed beside them.
  if $lyrafen_host-objdump -p "$out"/bin/*.dll | grep -i "DLL Name: lib"; then
    echo "build-ffmpeg: the DLLs need a runtime DLL"
    return 1
  fi
  # Where the source came from, shipped beside the DLLs with the licence.
  cp "$src/COPYING.LGPLv2.1" "$out/COPYING.LGPLv2.1"
  basename "$src" | sed 's/^ffmpeg-//' >"$out/debian-version"
  printf '%s\n' "${options[@]}" >"$out/configure-options"
}

cached_build "$(basename "$src")" build
