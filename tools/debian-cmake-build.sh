#!/usr/bin/env bash
# Cross-builds a Debian 12 source package that builds with CMake into static mingw-w64
# libraries, and prints the install prefix (include/, lib/).
#
#   tools/debian-cmake-build.sh PACKAGE [CMAKE-ARGUMENT...]
#
# The twin of debian-autotools-build.sh: the source comes from tools/debian-source.sh, the
# result is cached outside the clone under build/PACKAGE-VERSION-KEY, the key hashing the
# version, the arguments, the compiler and the recipe number below, so every clone and CI
# run on the machine reuses it and a change of any of them builds afresh. The package's
# licence files (COPYING*) go into notice/ with a line saying where the source comes from.
# Safe to call from several processes at once.
set -euo pipefail
pkg=${1:?usage: debian-cmake-build.sh PACKAGE [CMAKE-ARGUMENT...]}
shift
here=$(cd "$(dirname "$0")" && pwd)
cache=${LYRAFEN_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/lyrafen}
host=x86_64-w64-mingw32
cc=$host-gcc-posix
cxx=$host-g++-posix
# Raise when a change to this script changes what it builds.
recipe=1

src=$("$here/debian-source.sh" "$pkg")
name=$(basename "$src")
key=$({ echo "$name"; printf '%s\n' "$@"; "$cxx" --version | head -1; echo "$recipe"; } |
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
  (cmake -S "$src" -B "$work" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_SYSTEM_NAME=Windows -DCMAKE_SYSTEM_PROCESSOR=x86_64 \
      -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" \
      -DCMAKE_RC_COMPILER=$host-windres -DCMAKE_FIND_ROOT_PATH=/usr/$host \
      -DCMAKE_FIND_ROOT_PATH_MODE_PROGRAM=NEVER -DCMAKE_FIND_ROOT_PATH_MODE_LIBRARY=ONLY \
      -DCMAKE_FIND_ROOT_PATH_MODE_INCLUDE=ONLY \
      -DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_PREFIX="$prefix" "$@" &&
    nice cmake --build "$work" -j"$(nproc)" &&
    cmake --install "$work") >"$work/log" 2>&1 || { tail -40 "$work/log" >&2; exit 1; }
  touch "$prefix/.built"
fi
# The notice that ships with the program: the licence and where the source comes from.
mkdir -p "$prefix/notice"
for f in "$src"/COPYING*; do
  [ -e "$f" ] && cp "$f" "$prefix/notice/$pkg-$(basename "$f").txt"
done
echo "$name: built from the Debian 12 source package $pkg ($name; https://sources.debian.org/src/$pkg/)" \
  >"$prefix/notice/$pkg-SOURCE.txt"
echo "$prefix"
