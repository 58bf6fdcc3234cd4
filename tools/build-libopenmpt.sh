#!/usr/bin/env bash
# Cross-builds libopenmpt (tracker modules) for 64-bit Windows from Debian 12's source package,
# as a static library that bass.dll links.
#
#   tools/build-libopenmpt.sh      prints the install folder (include/, lib/libopenmpt.a,
#                                  notice/ with the licences and origins that ship)
#
# Built once per machine and cached outside the clone by tools/cached-build.sh (the key covers
# this script, the compiler, Debian's stb_vorbis header and the mpg123 build).
#
# Compressed samples: Vorbis ones (MO3, OggMod XM) decode through stb_vorbis from Debian's
# libstb-dev, compiled into the library under renamed symbols so it cannot clash with the
# differently configured copy bass.dll has for .ogg files; MP3 ones (MO3) through libmpg123,
# cross-built from Debian's mpg123 source by debian-autotools-build.sh. zlib, from Debian's
# source and built here, serves libopenmpt's compressed formats and the module decoder's
# gzip- and zip-wrapped modules. lib/libopenmpt.a holds all of them: one archive to link.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/cached-build.sh"
stb=/usr/include/stb/stb_vorbis.h
[ -e "$stb" ] || { echo "build-libopenmpt: $stb missing: install libstb-dev" >&2; exit 1; }

src=$("$here/debian-source.sh" libopenmpt)
zlib_src=$("$here/debian-source.sh" zlib)
# Only the library: no programs, no audio outputs, no network.
mpg123=$("$here/debian-autotools-build.sh" mpg123 --disable-modules --with-audio=dummy \
  --enable-network=no --disable-ipv6 --disable-messages)

build() {
  local out=$1
  local work=$PWD
  mkdir -p shim/stb_vorbis obj zlib "$out/notice"

  # zlib: its own configure, which cross-builds for mingw from CHOST.
  (cd zlib && CHOST=$lyrafen_host CC=$lyrafen_cc CFLAGS="-O2" \
    "$zlib_src/configure" --static --prefix="$work/zlib-install" && make libz.a && make install)

  # libopenmpt includes <stb_vorbis/stb_vorbis.c> for the declarations only (it defines
  # STB_VORBIS_HEADER_ONLY); this shim gives it Debian's header under renamed names.
  {
    echo "/* stb_vorbis for libopenmpt, its public names renamed. */"
    for f in close comment decode_filename decode_frame_pushdata decode_memory flush_pushdata \
             get_comment get_error get_file_offset get_frame_float get_frame_short \
             get_frame_short_interleaved get_info get_sample_offset get_samples_float \
             get_samples_float_interleaved get_samples_short get_samples_short_interleaved info \
             open_file open_file_section open_filename open_memory open_pushdata seek seek_frame \
             seek_start stream_length_in_samples stream_length_in_seconds; do
      echo "#define stb_vorbis_$f lyrafen_openmpt_stb_vorbis_$f"
    done
    echo "#include \"$stb\""
  } > shim/stb_vorbis/stb_vorbis.c
  # Its one implementation, configured as libopenmpt's BuildSettings.h expects.
  cat > stb_vorbis_impl.c <<'EOF2'
#define STB_VORBIS_NO_PULLDATA_API
#define STB_VORBIS_NO_STDIO
#include <stb_vorbis/stb_vorbis.c>
EOF2

  local flags="-O2 -DNDEBUG"
  (
    cd obj
    "$src/configure" --host=$lyrafen_host --prefix="$out" \
      CC="$lyrafen_cc" CXX="$lyrafen_cxx" CFLAGS="$flags" CXXFLAGS="$flags" \
      CPPFLAGS="-DMPT_WITH_STBVORBIS -I$work/shim" \
      PKG_CONFIG=pkg-config PKG_CONFIG_LIBDIR="$mpg123/lib/pkgconfig:$work/zlib-install/lib/pkgconfig" \
      --enable-static --disable-shared --disable-openmpt123 --disable-examples --disable-tests \
      --disable-doxygen-doc --with-zlib --with-mpg123 --without-ogg --without-vorbis \
      --without-vorbisfile --without-pulseaudio --without-portaudio --without-portaudiocpp \
      --without-sdl2 --without-sndfile --without-flac
    make -j"$(nproc)"
    make install
  )
  "$lyrafen_cc" $flags -w -Ishim -c stb_vorbis_impl.c -o stb_vorbis_impl.o
  # One archive with everything libopenmpt calls.
  mv "$out/lib/libopenmpt.a" libopenmpt-alone.a
  {
    echo "create $out/lib/libopenmpt.a"
    echo "addlib libopenmpt-alone.a"
    echo "addlib $mpg123/lib/libmpg123.a"
    echo "addlib zlib-install/lib/libz.a"
    echo "addmod stb_vorbis_impl.o"
    echo "save"
    echo "end"
  } | $lyrafen_host-ar -M
  $lyrafen_host-ranlib "$out/lib/libopenmpt.a"
  cp zlib-install/include/zlib.h zlib-install/include/zconf.h "$out/include/"
  rm -rf "$out/lib/pkgconfig" "$out/lib/libopenmpt.la"
  # Nothing of stb_vorbis may be left under its own names.
  if $lyrafen_host-nm -g --defined-only "$out/lib/libopenmpt.a" 2>/dev/null |
    grep ' [A-Z] stb_vorbis_'; then
    echo "build-libopenmpt: stb_vorbis symbols left unrenamed"
    return 1
  fi

  # The licences and origins that travel with the program carrying the library.
  local name
  name=$(basename "$src")
  cp "$src/LICENSE" "$out/notice/libopenmpt-LICENSE.txt"
  echo "$name: built from the Debian 12 source package libopenmpt (https://sources.debian.org/src/libopenmpt/), with stb_vorbis from libstb-dev" \
    >"$out/notice/libopenmpt-SOURCE.txt"
  cp "$zlib_src/LICENSE" "$out/notice/zlib-LICENSE.txt"
  name=$(basename "$zlib_src")
  echo "$name: built from the Debian 12 source package zlib (https://sources.debian.org/src/zlib/)" \
    >"$out/notice/zlib-SOURCE.txt"
  cp "$mpg123"/notice/* "$out/notice/"
}

cached_build "$(basename "$src")" build "$(sha256sum <"$stb")" "$mpg123" "$(basename "$zlib_src")"
