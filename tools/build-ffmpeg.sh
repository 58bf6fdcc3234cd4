#!/usr/bin/env bash
# Cross-builds the few parts of FFmpeg the format add-ons decode with, for 64-bit Windows,
# from Debian 12's own source package, as LGPL shared libraries.
#
#   tools/build-ffmpeg.sh      prints the folder holding bin/ (the DLLs), lib/ and include/
#
# The result is cached outside the clone (LYRAFEN_CACHE, default ~/.cache/lyrafen) under
# build/ffmpeg-VERSION-HASH, the hash covering this script (and so every option in it): every
# clone, worktree and CI run on the machine reuses one build. Safe to call from several
# processes at once.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cache=${LYRAFEN_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/lyrafen}
src=$("$here/debian-source.sh" ffmpeg)
version=$(basename "$src")
version=${version#ffmpeg-}

# Only what the add-ons decode: AAC (plain and HE) and Apple Lossless in MP4 and ADTS,
# AC-3 and E-AC-3, Monkey's Audio, Musepack SV7/SV8, True Audio and WMA 1/2/Pro/Lossless
# (WavPack has its own library). No encoders, no network, no programs, no GPL or non-free parts.
demuxers=(aac mov ac3 eac3 ape mpc mpc8 tta asf)
decoders=(aac alac ac3 eac3 ape mpc7 mpc8 tta wmav1 wmav2 wmapro wmalossless)
parsers=(aac ac3)
options=(--target-os=mingw32 --arch=x86_64 --cross-prefix=x86_64-w64-mingw32-
  --cc=x86_64-w64-mingw32-gcc-posix --enable-cross-compile --pkg-config=false
  --enable-shared --disable-static --disable-programs --disable-doc --disable-debug
  --disable-autodetect --enable-w32threads --disable-network --disable-everything
  --disable-avdevice --disable-avfilter --disable-swscale --disable-swresample
  --disable-postproc --enable-avformat --enable-avcodec --enable-protocol=file
  --extra-ldflags=-static-libgcc
  # avutil's clock calls come from winpthreads in this toolchain: linked in, not a DLL to ship.
  --extra-libs=-Wl,-Bstatic,-lwinpthread,-Bdynamic)
for d in "${demuxers[@]}"; do options+=("--enable-demuxer=$d"); done
for d in "${decoders[@]}"; do options+=("--enable-decoder=$d"); done
for p in "${parsers[@]}"; do options+=("--enable-parser=$p"); done

hash=$(sha256sum "$0" | cut -c1-12)
out=$cache/build/ffmpeg-$version-$hash
if [ -e "$out/.built" ]; then echo "$out"; exit 0; fi

mkdir -p "$cache/build"
exec 9>"$out.lock"
flock 9
if [ -e "$out/.built" ]; then echo "$out"; exit 0; fi

work=$(mktemp -d "$cache/build/ffmpeg-work.XXXXXX")
trap 'rm -rf "$work"' EXIT
command -v nasm >/dev/null || { echo "build-ffmpeg: nasm is missing (make deps)" >&2; exit 1; }
echo "building FFmpeg $version for Windows (cached in $out)" >&2
(
  cd "$work"
  nice "$src/configure" --prefix="$work/install" "${options[@]}" >configure.log 2>&1 ||
    { tail -30 configure.log >&2; exit 1; }
  nice make -j"$(nproc)" >make.log 2>&1 || { tail -40 make.log >&2; exit 1; }
  make install >install.log 2>&1 || { tail -20 install.log >&2; exit 1; }
) >&2
x86_64-w64-mingw32-strip --strip-unneeded "$work"/install/bin/*.dll
# Only system DLLs may be needed beside them.
if x86_64-w64-mingw32-objdump -p "$work"/install/bin/*.dll | grep -i "DLL Name: lib"; then
  echo "build-ffmpeg: the DLLs need a runtime DLL" >&2
  exit 1
fi
rm -f "$work"/install/bin/*.lib
rm -rf "$out"
mv "$work/install" "$out"
# Where the source came from, shipped beside the DLLs with the licence.
cp "$src/COPYING.LGPLv2.1" "$out/COPYING.LGPLv2.1"
printf '%s\n' "$version" >"$out/debian-version"
printf '%s\n' "${options[@]}" >"$out/configure-options"
touch "$out/.built"
echo "$out"
