#!/usr/bin/env bash
# Cross-builds a Debian 12 source package that builds with autotools into static mingw-w64
# libraries, and prints the install prefix (include/, lib/, lib/pkgconfig/, and notice/ with
# the licence and origin that ship with the program).
#
#   tools/debian-autotools-build.sh PACKAGE [CONFIGURE-ARGUMENT...]
#
# The source comes from tools/debian-source.sh. Built once per machine and cached outside the
# clone by tools/cached-build.sh, under build/PACKAGE-VERSION-KEY, the key covering this
# script, the arguments and the compiler: a dependency's prefix passed in the arguments
# (--with-ogg=..., or PKG_CONFIG_LIBDIR=...) is part of it.
set -euo pipefail
pkg=${1:?usage: debian-autotools-build.sh PACKAGE [CONFIGURE-ARGUMENT...]}
shift
here=$(cd "$(dirname "$0")" && pwd)
source "$here/cached-build.sh"
src=$("$here/debian-source.sh" "$pkg")
name=$(basename "$src")

build() {
  local prefix=$1
  shift
  # Out of the source tree, which stays as unpacked and is shared by every build.
  "$src/configure" -q --host=$lyrafen_host --prefix="$prefix" --enable-static --disable-shared \
    CC="$lyrafen_cc" "$@"
  make -s -j"$(nproc)"
  make -s install
  mkdir -p "$prefix/notice"
  cp "$src/COPYING" "$prefix/notice/$pkg-COPYING.txt"
  echo "$name: built from the Debian 12 source package $pkg ($name; https://sources.debian.org/src/$pkg/)" \
    >"$prefix/notice/$pkg-SOURCE.txt"
}

cached_build "$name" build "$@"
