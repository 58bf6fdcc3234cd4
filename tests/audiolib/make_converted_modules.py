#!/usr/bin/env python3
"""Makes the MTM, UMX and MO3 test modules from real modules, since no Debian package ships
any of these formats: the MTM is a ProTracker MOD's patterns and samples rewritten in
MultiTracker's layout, the UMX a FastTracker 2 module stored in an Unreal package as the
games stored their music, and the MO3s the same MOD in MO3's layout, with its samples as
plain PCM, compressed to Ogg Vorbis by oggenc and compressed to MP3 by lame (both through
sox). Run by hand; its outputs are committed in data/modules/.

    make_converted_modules.py MOD XM OUTDIR
"""
import os
import struct
import subprocess
import sys
import tempfile

# ProTracker periods (finetune 0) of its three octaves, C-1 to B-3.
PERIODS = [856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453,
           428, 404, 381, 360, 339, 320, 302, 285, 269, 254, 240, 226,
           214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113]


def mod_to_mtm(mod: bytes) -> bytes:
    assert mod[1080:1084] == b"M.K.", "a four-channel ProTracker module"
    title = mod[0:20]
    samples = []
    for i in range(31):
        h = mod[20 + 30 * i: 50 + 30 * i]
        name, length, finetune, volume, loop_start, loop_len = struct.unpack(">22sHBBHH", h)
        samples.append((name, length * 2, finetune & 0x0F, min(volume, 64), loop_start * 2,
                        loop_len * 2))
    song_length = mod[950]
    orders = list(mod[952:952 + 128])
    patterns = max(orders[:128]) + 1
    pattern_data = mod[1084:1084 + patterns * 1024]
    offset = 1084 + patterns * 1024

    tracks = []
    pattern_tracks = []
    for p in range(patterns):
        refs = []
        for ch in range(4):
            track = bytearray()
            for row in range(64):
                cell = pattern_data[p * 1024 + row * 16 + ch * 4: p * 1024 + row * 16 + ch * 4 + 4]
                instr = (cell[0] & 0xF0) | (cell[2] >> 4)
                period = ((cell[0] & 0x0F) << 8) | cell[1]
                effect, param = cell[2] & 0x0F, cell[3]
                note = 0
                if period:
                    k = min(range(len(PERIODS)), key=lambda i: abs(PERIODS[i] - period))
                    note = 12 + k  # the MOD's C-1 is MultiTracker's note 12
                track += bytes([(note << 2) | (instr >> 4), ((instr & 0x0F) << 4) | effect, param])
            tracks.append(bytes(track))
            refs.append(len(tracks))
        pattern_tracks.append(refs + [0] * 28)

    out = bytearray(b"MTM\x10")
    out += title.ljust(20, b"\0")
    out += struct.pack("<HBBHBBBB", len(tracks), patterns - 1, song_length - 1, 0, 31, 0, 64, 4)
    out += bytes([0x3, 0xC, 0xC, 0x3] + [0x8] * 28)  # Amiga-style left, right, right, left
    for name, length, finetune, volume, loop_start, loop_len in samples:
        loop_end = loop_start + loop_len if loop_len > 2 else 0
        signed_tune = finetune - 16 if finetune > 7 else finetune
        out += struct.pack("<22sIIIbBB", name, length, loop_start if loop_end else 0, loop_end,
                           signed_tune, volume, 0)
    out += bytes(orders)
    for t in tracks:
        out += t
    for refs in pattern_tracks:
        out += struct.pack("<32H", *refs)
    for s in samples:
        data = mod[offset:offset + s[1]]
        offset += s[1]
        out += bytes((b + 128) & 0xFF for b in data)  # signed to unsigned 8-bit
    return bytes(out)


def read_mod(mod: bytes):
    """The parts of a four-channel ProTracker module: samples, orders, pattern cells."""
    assert mod[1080:1084] == b"M.K.", "a four-channel ProTracker module"
    samples = []
    offset = 1084 + (max(mod[952:952 + 128]) + 1) * 1024
    for i in range(31):
        name, length, finetune, volume, loop_start, loop_len = struct.unpack(
            ">22sHBBHH", mod[20 + 30 * i: 50 + 30 * i])
        data = mod[offset:offset + length * 2]
        offset += length * 2
        signed_tune = (finetune & 0x0F) - 16 if (finetune & 0x0F) > 7 else finetune & 0x0F
        samples.append(dict(name=name.rstrip(b"\0"), data=data, finetune=signed_tune,
                            volume=min(volume, 64), loop_start=loop_start * 2,
                            loop_len=loop_len * 2))
    song_length = mod[950]
    orders = list(mod[952:952 + song_length])
    patterns = max(mod[952:952 + 128]) + 1
    cells = []  # cells[pattern][row][channel] = (semitone from C-1 or None, instr, effect, param)
    for p in range(patterns):
        rows = []
        for row in range(64):
            chans = []
            for ch in range(4):
                c = mod[1084 + p * 1024 + row * 16 + ch * 4:][:4]
                period = ((c[0] & 0x0F) << 8) | c[1]
                k = None
                if period:
                    k = min(range(len(PERIODS)), key=lambda i: abs(PERIODS[i] - period))
                chans.append((k, (c[0] & 0xF0) | (c[2] >> 4), c[2] & 0x0F, c[3]))
            rows.append(chans)
        cells.append(rows)
    return mod[0:20].rstrip(b"\0"), samples, orders, cells


def mo3_literals(data: bytes) -> bytes:
    """MO3's LZ stream with every byte a literal: the first byte plain, then a control byte
    of eight 0 bits ("copy the next byte") before each eight bytes."""
    out = bytearray(data[:1])
    rest = data[1:]
    for i in range(0, len(rest), 8):
        out.append(0)
        out += rest[i:i + 8]
    return bytes(out)


def vorbis_of(sample: bytes) -> bytes:
    """A signed 8-bit sample as an Ogg Vorbis stream (sox to WAVE, oggenc to Vorbis)."""
    with tempfile.TemporaryDirectory() as tmp:
        raw, wav, ogg = (os.path.join(tmp, n) for n in ("s.raw", "s.wav", "s.ogg"))
        with open(raw, "wb") as f:
            f.write(sample)
        subprocess.run(["sox", "-t", "s8", "-r", "8363", "-c", "1", raw, "-b", "16", wav],
                       check=True)
        subprocess.run(["oggenc", "-Q", "-q", "6", "--serial", "1", "-o", ogg, wav], check=True)
        with open(ogg, "rb") as f:
            return f.read()


# Samples the MP3 decoder puts before the sound of a stream lame wrote without its info
# frame: lame's encoder delay (576) and the decoder's own (529).
MP3_DELAY = 576 + 529


def mp3_of(sample: bytes) -> bytes:
    """A signed 8-bit sample as MPEG-2.5 layer III at 8 kHz, the rate the MOD's sample data
    is stored at as far as the encoder knows (the module plays it at its own pitch), so it
    decodes to the same number of samples after MP3_DELAY. No info frame (-t)."""
    with tempfile.TemporaryDirectory() as tmp:
        raw, wav, mp3 = (os.path.join(tmp, n) for n in ("s.raw", "s.wav", "s.mp3"))
        with open(raw, "wb") as f:
            f.write(sample)
        subprocess.run(["sox", "-t", "s8", "-r", "8000", "-c", "1", raw, "-b", "16", wav],
                       check=True)
        subprocess.run(["lame", "--quiet", "-t", "-m", "m", "-b", "64", wav, mp3], check=True)
        with open(mp3, "rb") as f:
            return f.read()


def mod_to_mo3(mod: bytes, compression: str) -> bytes:
    title, samples, orders, cells = read_mod(mod)
    # MOD effects 0..F as MO3's pattern commands (arpeggio only with a parameter).
    effect_commands = [0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A,
                       0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10, 0x11, 0x12]
    tracks = []
    for rows in cells:
        for ch in range(4):
            track = bytearray()
            for row in rows:
                k, instr, effect, param = row[ch]
                commands = bytearray()
                if k is not None:
                    commands += bytes([0x01, 36 + k])  # the MOD's C-1 is MO3's note 36
                if instr:
                    commands += bytes([0x02, instr - 1])
                if effect or param:
                    commands += bytes([effect_commands[effect], param])
                track.append(0x10 | (len(commands) // 2))  # one row with n commands
                track += commands
            track.append(0)
            tracks.append(bytes(track))

    music = bytearray(title + b"\0" + b"\0")
    flags = 0x0080 | 0x20000  # a MOD; the bit every MO3 encoder sets
    music += struct.pack("<BHHHHHHBBIBBb", 4, len(orders), 0, len(cells), len(tracks), 0, 31,
                         6, 125, flags, 64, 128, 0)
    music += bytes([64] * 64)
    music += bytes([0, 255, 255, 0] + [128] * 60)  # Amiga-style left, right, right, left
    music += bytes(16) + bytes(256)
    music += bytes(orders)
    music += b"".join(struct.pack("<H", p * 4 + ch) for p in range(len(cells)) for ch in range(4))
    music += b"".join(struct.pack("<H", 64) for _ in cells)
    for t in tracks:
        music += struct.pack("<I", len(t)) + t
    sample_data = bytearray()
    for s in samples:
        data = s["data"]
        loop = s["loop_len"] > 2
        compressed, method, delay = b"", 0, 0
        if compression == "vorbis" and len(data) > 2:
            compressed, method = vorbis_of(data), 0x1000 | 0x2000
        elif compression == "mp3" and len(data) > 2:
            # The delay is given in bytes of decoded 16-bit mono.
            compressed, method, delay = mp3_of(data), 0x1000, MP3_DELAY * 2
        flags = (0x10 if loop else 0) | method
        music += s["name"] + b"\0" + b"\0"
        music += struct.pack("<IbBHIIIHBBBBBIIiH", (128 + s["finetune"] * 16) & 0xFF, 0,
                             s["volume"], 0xFFFF, len(data), s["loop_start"] if loop else 0,
                             s["loop_start"] + s["loop_len"] if loop else 0, flags, 0, 0, 0, 0,
                             64, 0, 0, len(compressed), delay)
        sample_data += compressed if compressed else data
    packed = mo3_literals(bytes(music))
    return (b"MO3\x05" + struct.pack("<II", len(music), len(packed)) + packed +
            bytes(sample_data))


def index(value: int) -> bytes:
    """Unreal's compact index: sign and six bits, then seven bits a byte."""
    sign = 0x80 if value < 0 else 0
    v = abs(value)
    first = sign | (v & 0x3F)
    v >>= 6
    if not v:
        return bytes([first])
    out = bytearray([first | 0x40])
    while True:
        b = v & 0x7F
        v >>= 7
        out.append(b | (0x80 if v else 0))
        if not v:
            return bytes(out)


def module_in_umx(module: bytes, object_name: bytes) -> bytes:
    version = 61  # Unreal Tournament's packages
    names = [b"None", b"Core", b"Class", b"Package", b"Engine", b"Music", object_name]
    # Before version 64 a name is only zero-terminated; each has its object flags after it.
    name_table = b"".join(n + b"\0" + struct.pack("<I", 0x04070010) for n in names)
    # One import: the class Engine.Music (name 5), from package Core/Class.
    import_table = index(1) + index(2) + struct.pack("<i", 0) + index(5)
    # The music object's body: no properties ("None"), the format's name, the module's size
    # and the module itself.
    body = index(0) + index(6) + index(len(module)) + module
    header_size = 36
    name_offset = header_size
    import_offset = name_offset + len(name_table)
    body_offset = import_offset + len(import_table)
    export_offset = body_offset + len(body)
    export_table = (index(-1) + index(0) + struct.pack("<i", 0) + index(6) +
                    struct.pack("<I", 0x00070004) + index(len(body)) + index(body_offset))
    header = struct.pack("<4sHHIIIIIII", b"\xC1\x83\x2A\x9E", version, 0, 1, len(names),
                         name_offset, 1, export_offset, 1, import_offset)
    return header + name_table + import_table + body + export_table


def main():
    mod_path, xm_path, out = sys.argv[1:4]
    with open(mod_path, "rb") as f:
        mod = f.read()
    with open(xm_path, "rb") as f:
        xm = f.read()
    for name, data in (("converted_from_mod.mtm", mod_to_mtm(mod)),
                       ("xm_in_package.umx", module_in_umx(xm, b"mph")),
                       ("converted_from_mod.mo3", mod_to_mo3(mod, "pcm")),
                       ("converted_from_mod_vorbis.mo3", mod_to_mo3(mod, "vorbis")),
                       ("converted_from_mod_mp3.mo3", mod_to_mo3(mod, "mp3"))):
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
