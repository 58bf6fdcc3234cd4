#!/bin/sh
# tools/fuzz-short.sh TARGET [OPTIONS...] OUTPUT-FOLDER [SEED-FOLDERS...]
#
# The short fuzz run of `make test`: the libFuzzer target with its options and folders, its
# first folder (where libFuzzer keeps what it finds new) emptied first, so that the run
# starts from the committed seeds alone and gives the same result every time.
set -e
target=$1
shift
for arg in "$@"; do
  case $arg in
    -*) ;;
    *)
      rm -rf "$arg"
      mkdir -p "$arg"
      break
      ;;
  esac
done
# Without address-space randomisation: libFuzzer takes values the target compares for its
# dictionary, addresses among them, and random addresses would make each run differ.
if setarch -R true 2>/dev/null; then
  exec setarch -R "$target" "$@"
fi
exec "$target" "$@"
