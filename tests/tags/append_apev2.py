#!/usr/bin/env python3
"""Appends an APEv2 tag (header, UTF-8 text items, footer) to the end of a file, as MP3Gain
and foobar2000 tag MP3 files. Usage: append_apev2.py FILE KEY=VALUE..."""
import struct
import sys

path, pairs = sys.argv[1], sys.argv[2:]
items = b""
for pair in pairs:
    key, value = pair.split("=", 1)
    data = value.encode("utf-8")
    items += struct.pack("<II", len(data), 0) + key.encode("ascii") + b"\0" + data
size = len(items) + 32  # the items and the footer


def block(flags):
    return b"APETAGEX" + struct.pack("<IIII", 2000, size, len(pairs), flags) + b"\0" * 8


with open(path, "ab") as f:
    # Flags: a header exists (bit 31); the header itself says so in bit 29.
    f.write(block(0xA0000000) + items + block(0x80000000))
