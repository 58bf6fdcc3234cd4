#!/usr/bin/env bash
# Makes the seed of the CD audio fuzz target (committed beside this script): the .cda file
# Windows shows for track 3 of a disc, 40 sectors from sector 30000.
set -euo pipefail
c=$(cd "$(dirname "$0")" && pwd)/corpus/cda_fuzz
mkdir -p "$c"
# RIFF, 36, CDDA, "fmt ", 24, version 1, track 3, serial 1234ABCD, first sector 30000 (0x7530),
# 40 sectors, then the same as minute/second/frame (start with the 2 s lead-in: 6:42.00).
printf 'RIFF\x24\x00\x00\x00CDDAfmt \x18\x00\x00\x00\x01\x00\x03\x00\xcd\xab\x34\x12\x30\x75\x00\x00\x28\x00\x00\x00\x00\x2a\x06\x00\x28\x00\x00\x00' \
  >"$c/track03.cda"
