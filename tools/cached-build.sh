# Builds a third-party library once per machine, in a cache outside every clone. Sourced by
# the recipes (debian-autotools-build.sh, build-libopenmpt.sh, build-ffmpeg.sh):
#
#   source "$here/cached-build.sh"
#   cached_build NAME BUILD-FUNCTION [ARGUMENT...]     prints the install folder
#
# The install folder is $cache/build/NAME-KEY (LYRAFEN_CACHE, default ~/.cache/lyrafen), KEY
# hashing everything that decides what comes out:
#   - the recipe, the script that sourced this file (so every option written in it),
#   - NAME (the recipe puts the source package's version in it) and the ARGUMENTs,
#   - the cross compilers: their version line and the Debian packages they and the Windows
#     headers and runtime come from, with versions (a toolchain update builds afresh).
# Every clone, worktree and CI run on the machine reuses one build of each; a change to any
# of those builds anew beside the old one. Safe to call from several processes at once.
#
# BUILD-FUNCTION runs niced in an empty work folder, with the install folder as $1 and the
# ARGUMENTs after it; it installs into $1. Its output goes to a log: on failure the end of
# the log is printed and the log kept as NAME-KEY.log beside the install folder.

lyrafen_cache=${LYRAFEN_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/lyrafen}
lyrafen_host=x86_64-w64-mingw32
lyrafen_cc=$lyrafen_host-gcc-posix
lyrafen_cxx=$lyrafen_host-g++-posix

# What identifies the cross toolchain, one line each.
cached_build_toolchain() {
  local c path pkgs=(mingw-w64-x86-64-dev)
  for c in "$lyrafen_cc" "$lyrafen_cxx"; do
    "$c" --version | head -1
    path=$(readlink -f "$(command -v "$c")")
    pkgs+=("$(dpkg -S "$path" 2>/dev/null | cut -d: -f1 | head -1)")
  done
  for c in "${pkgs[@]}"; do
    [ -n "$c" ] && dpkg-query -W -f '${Package} ${Version}\n' "$c" 2>/dev/null
  done
  return 0
}

cached_build() {
  local name=${1:?cached_build NAME BUILD-FUNCTION [ARGUMENT...]} build=${2:?build function}
  shift 2
  local key out work rc
  key=$({ cat "$0"; echo "$name"; printf '%s\n' "$@"; cached_build_toolchain; } |
    sha256sum | cut -c1-12)
  out=$lyrafen_cache/build/$name-$key
  if [ -e "$out/.built" ]; then echo "$out"; return 0; fi

  mkdir -p "$lyrafen_cache/build"
  exec 9>"$out.lock"
  flock 9
  if [ ! -e "$out/.built" ]; then
    echo "building $name for Windows (once; cached in $out)" >&2
    rm -rf "$out" "$out.log"
    work=$(mktemp -d "$lyrafen_cache/build/.work-$name-XXXXXX")
    # Not as part of `||`: there bash would ignore errexit inside the build function.
    set +e
    (
      set -eo pipefail
      [ "$(nice)" -ge 10 ] || renice -n 10 -p "$BASHPID" >/dev/null 2>&1
      cd "$work"
      "$build" "$out" "$@"
    ) >"$work/log" 2>&1
    rc=$?
    set -e
    if [ "$rc" -ne 0 ]; then
      tail -40 "$work/log" >&2
      mv "$work/log" "$out.log"
      rm -rf "$work" "$out"
      echo "building $name failed ($rc); its log: $out.log" >&2
      exec 9>&-
      return 1
    fi
    rm -rf "$work"
    touch "$out/.built"
  fi
  exec 9>&-
  echo "$out"
}
