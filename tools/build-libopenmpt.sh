#!/usr/bin/env bash
# Cross-builds libopenmpt (tracker modules) for 64-bit Windows from Debian 12's source package,
# as a static library that bass.dll links.
#
#   tools/build-libopenmpt.sh      prints the install folder (include/, lib/libopenmpt.a, LICENSE)
#
# The result is cached outside the clone (LYRAFEN_CACHE, default ~/.cache/lyrafen) under
# build/libopenmpt-<version>-<hash>, the hash taken over this script and the compiler version,
# so a change of options or toolchain builds anew and every clone on the machine shares it.
# Safe to call from several processes at once.
#
# Compressed samples: Vorbis ones (MO3, OggMod XM) decode through stb_vorbis from Debian's
# libstb-dev, compiled into the library under renamed symbols so it cannot clash with the
# differently configured copy bass.dll has for .ogg files. Debian 12 ships no minimp3 and the
# mingw toolchain no libmpg123, so MP3-compressed MO3 samples stay silent; neither is zlib
# there (only needed for gzip-wrapped modules).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cache=${LYRAFEN_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/lyrafen}
cc=x86_64-w64-mingw32-gcc-posix
cxx=x86_64-w64-mingw32-g++-posix
stb=/usr/include/stb/stb_vorbis.h
[ -e "$stb" ] || { echo "build-libopenmpt: $stb missing: install libstb-dev" >&2; exit 1; }

src=$("$here/debian-source.sh" libopenmpt)
version=${src##*/libopenmpt-}
hash=$( (cat "$0"; "$cxx" --version | head -1; sha256sum "$stb") | sha256sum | cut -c1-12)
out=$cache/build/libopenmpt-$version-$hash
mkdir -p "$cache/build"

exec 8>"$out.lock"
flock 8
if [ ! -e "$out/.built" ]; then
  work=$out.work
  rm -rf "$work" "$out"
  mkdir -p "$work/shim/stb_vorbis" "$work/obj"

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
  } > "$work/shim/stb_vorbis/stb_vorbis.c"
  # Its one implementation, configured as libopenmpt's BuildSettings.h expects.
  cat > "$work/stb_vorbis_impl.c" <<'EOF'
#define STB_VORBIS_NO_PULLDATA_API
#define STB_VORBIS_NO_STDIO
#include <stb_vorbis/stb_vorbis.c>
EOF

  flags="-O2 -DNDEBUG"
  (
    cd "$work/obj"
    nice "$src/configure" --host=x86_64-w64-mingw32 --prefix="$out" \
      CC="$cc" CXX="$cxx" CFLAGS="$flags" CXXFLAGS="$flags" \
      CPPFLAGS="-DMPT_WITH_STBVORBIS -I$work/shim" PKG_CONFIG=/bin/false \
      --enable-static --disable-shared --disable-openmpt123 --disable-examples --disable-tests \
      --disable-doxygen-doc --without-zlib --without-mpg123 --without-ogg --without-vorbis \
      --without-vorbisfile --without-pulseaudio --without-portaudio --without-portaudiocpp \
      --without-sdl2 --without-sndfile --without-flac > configure.log 2>&1 ||
      { tail -30 configure.log >&2; exit 1; }
    nice make -j2 > make.log 2>&1 || { grep -m20 -B2 -A5 'error' make.log >&2; exit 1; }
    make install > install.log 2>&1
  )
  nice "$cc" $flags -w -I"$work/shim" -c "$work/stb_vorbis_impl.c" -o "$work/stb_vorbis_impl.o"
  x86_64-w64-mingw32-ar rs "$out/lib/libopenmpt.a" "$work/stb_vorbis_impl.o" 2> /dev/null
  # Nothing of stb_vorbis may be left under its own names.
  if x86_64-w64-mingw32-nm -g --defined-only "$out/lib/libopenmpt.a" 2> /dev/null |
    grep -q ' [A-Z] stb_vorbis_'; then
    echo "build-libopenmpt: stb_vorbis symbols left unrenamed" >&2
    exit 1
  fi
  cp "$src/LICENSE" "$out/LICENSE"
  rm -rf "$work"
  touch "$out/.built"
fi
echo "$out"
