#!/usr/bin/env python3
"""Writes a copy of a Musepack SV7 file with another count of samples in its last frame.

The count is in two places: the header (bit 31 marks the stream true gapless, bits 20-30 of
its sixth little-endian word hold the count) and 11 bits right after the last frame in the
bitstream, which is a chain of 32-bit little-endian words read from their top bit, each
frame led by its length in bits (20 bits). Nothing else changes, so the frames decode as in
the original.

  sv7_last_frame.py IN OUT COUNT     true gapless, COUNT samples in the last frame
  sv7_last_frame.py IN OUT none      not true gapless (as encoders before gapless wrote)
"""
import struct
import sys


def main():
    src, dst, count = sys.argv[1], sys.argv[2], sys.argv[3]
    data = bytearray(open(src, "rb").read())
    if data[:4] != b"MP+\x07":
        sys.exit(f"{src}: not Musepack SV7")
    frames = struct.unpack_from("<I", data, 4)[0]
    base = 24  # the bitstream's first word; its top 8 bits are the encoder's version

    def word(pos):
        return struct.unpack_from("<I", data, base + 4 * (pos // 32))[0]

    def read(pos, n):
        v = 0
        for i in range(n):
            v = (v << 1) | (word(pos + i) >> (31 - (pos + i) % 32)) & 1
        return v

    def write(pos, n, value):
        for i in range(n):
            p = pos + i
            mask = 1 << (31 - p % 32)
            w = word(p) & ~mask
            if (value >> (n - 1 - i)) & 1:
                w |= mask
            struct.pack_into("<I", data, base + 4 * (p // 32), w)

    pos = 8
    for _ in range(frames):
        pos += 20 + read(pos, 20)
    flags = struct.unpack_from("<I", data, 20)[0] & ~(0xFFF << 20)
    if count != "none":
        last = int(count)
        assert 0 < last <= 1152
        flags |= 1 << 31 | last << 20
        write(pos, 11, last)
    struct.pack_into("<I", data, 20, flags)
    open(dst, "wb").write(data)


main()
