#!/usr/bin/env bash
# Cross-builds a Debian 12 source package that builds with CMake into static mingw-w64
# libraries, and prints the install prefix (include/, lib/, and notice/ with the licence
# files (COPYING*) and a line saying where the source comes from).
#
#   tools/debian-cmake-build.sh PACKAGE [CMAKE-ARGUMENT...]
#
# The twin of debian-autotools-build.sh: the source comes from tools/debian-source.sh, and
# it is built once per machine and cached outside the clone by tools/cached-build.sh, under
# build/PACKAGE-VERSION-KEY, the key covering this script, the arguments and the compiler.
set -euo pipefail
pkg=${1:?usage: debian-cmake-build.sh PACKAGE [CMAKE-ARGUMENT...]}
shift
here=$(cd "$(dirname "$0")" && pwd)
source "$here/cached-build.sh"
src=$("$here/debian-source.sh" "$pkg")
name=$(basename "$src")

build() {
  local prefix=$1 f
  shift
  # Out of the source tree, which stays as unpacked and is shared by every build.
  cmake -S "$src" -B . -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_SYSTEM_NAME=Windows -DCMAKE_SYSTEM_PROCESSOR=x86_64 \
    -DCMAKE_C_COMPILER="$lyrafen_cc" -DCMAKE_CXX_COMPILER="$lyrafen_cxx" \
    -DCMAKE_RC_COMPILER=$lyrafen_host-windres -DCMAKE_FIND_ROOT_PATH=/usr/$lyrafen_host \
    -DCMAKE_FIND_ROOT_PATH_MODE_PROGRAM=NEVER -DCMAKE_FIND_ROOT_PATH_MODE_LIBRARY=ONLY \
    -DCMAKE_FIND_ROOT_PATH_MODE_INCLUDE=ONLY \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_PREFIX="$prefix" "$@"
  cmake --build . -j"$(nproc)"
  cmake --install .
  mkdir -p "$prefix/notice"
  for f in "$src"/COPYING*; do
    [ -e "$f" ] && cp "$f" "$prefix/notice/$pkg-$(basename "$f").txt"
  done
  echo "$name: built from the Debian 12 source package $pkg ($name; https://sources.debian.org/src/$pkg/)" \
    >"$prefix/notice/$pkg-SOURCE.txt"
}

cached_build "$name" build "$@"
