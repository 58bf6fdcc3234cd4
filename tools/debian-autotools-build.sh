#!/usr/bin/env bash
# Cross-builds a Debian 12 source package that builds with autotools into static mingw-w64
# libraries, and prints the install prefix (include/, lib/, lib/pkgconfig/).
#
#   tools/debian-autotools-build.sh PACKAGE [CONFIGURE-ARGUMENT...]
#
# The source comes from tools/debian-source.sh. The result is cached outside the clone under
# build/PACKAGE-VERSION-KEY, the key hashing the version, the arguments, the compiler and the
# recipe number below, so every clone and CI run on the machine reuses it and a change of any
# of them builds afresh. A dependency's prefix passed in the arguments (--with-ogg=..., or
# PKG_CONFIG_LIBDIR=...) is part of the key. Safe to call from several processes at once.
set -euo pipefail
pkg=${1:?usage: debian-autotools-build.sh PACKAGE [CONFIGURE-ARGUMENT...]}
shift
here=$(cd "$(dirname "$0")" && pwd)
cache=${LYRAFEN_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/lyrafen}
host=x86_64-w64-mingw32
cc=$host-gcc-posix
# Raise when a change to this script changes what it builds.
recipe=1

src=$("$here/debian-source.sh" "$pkg")
name=$(basename "$src")
key=$({ echo "$name"; printf '%s\n' "$@"; "$cc" --version | head -1; echo "$recipe"; } |
  sha256sum | cut -c1-12)
prefix=$cache/build/$name-$key
mkdir -p "$cache/build"

exec 8>"$cache/build/.lock-$name-$key"
flock 8
if [ ! -e "$prefix/.built" ]; then
  echo "building $name for $host (once; cached in $prefix)" >&2
  rm -rf "$prefix"
  work=$(mktemp -d "$cache/build/.work-$name-XXXXXX")
  trap 'rm -rf "$work"' EXIT
  # Out of the source tree, which stays as unpacked and is shared by every build.
  (cd "$work" &&
    "$src/configure" -q --host=$host --prefix="$prefix" --enable-static --disable-shared \
      CC="$cc" "$@" &&
    nice make -s -j"$(nproc)" &&
    make -s install) >"$work/log" 2>&1 || { tail -40 "$work/log" >&2; exit 1; }
  touch "$prefix/.built"
fi
# The notice that ships with the program: the licence and where the source comes from.
mkdir -p "$prefix/notice"
cp "$src/COPYING" "$prefix/notice/$pkg-COPYING.txt"
echo "$name: built from the Debian 12 source package $pkg ($name; https://sources.debian.org/src/$pkg/)" \
  >"$prefix/notice/$pkg-SOURCE.txt"
echo "$prefix"
