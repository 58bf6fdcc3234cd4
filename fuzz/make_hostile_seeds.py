#!/usr/bin/env python3
"""Makes the hostile seeds (committed, named hostile_*; rerun to refresh them): the real seeds
beside each target with one header field set to what damaged or crafted files carry (sizes
past the file, lengths of 2^62 samples, more than 8 channels, a sample rate of 0), every
checksum mended so that the parsers reach the field instead of refusing the file early."""
import pathlib
import struct
import zlib

HERE = pathlib.Path(__file__).resolve().parent
TESTS = HERE.parent / "tests"
TWO_TO_62 = 1 << 62


def corpus(area, target):
    d = HERE / area / "corpus" / target
    assert d.is_dir(), d
    return d


def write(area, target, name, data):
    (corpus(area, target) / ("hostile_" + name)).write_bytes(bytes(data))


def read(area, target, name):
    return bytearray((corpus(area, target) / name).read_bytes())


# --- RIFF WAVE and AIFF: the format chunk's channels and rate ------------------------------
def wav_seeds():
    base = read("audiolib", "audiolib_wav_fuzz", "s16_stereo.wav")
    fmt = base.index(b"fmt ") + 8
    for name, channels, rate in (("9_channels.wav", 9, 8000), ("rate_0.wav", 2, 0)):
        w = bytearray(base)
        struct.pack_into("<HI", w, fmt + 2, channels, rate)
        struct.pack_into("<IH", w, fmt + 8, rate * channels * 2, channels * 2)
        write("audiolib", "audiolib_wav_fuzz", name, w)


def aiff_seeds():
    base = read("audiolib", "audiolib_aiff_fuzz", "s16_stereo.aiff")
    comm = base.index(b"COMM") + 8  # channels (2), frames (4), bits (2), rate (10)
    w = bytearray(base)
    struct.pack_into(">H", w, comm, 9)
    write("audiolib", "audiolib_aiff_fuzz", "9_channels.aiff", w)
    w = bytearray(base)
    w[comm + 8:comm + 18] = bytes(10)  # an 80-bit zero
    write("audiolib", "audiolib_aiff_fuzz", "rate_0.aiff", w)
    w = bytearray(base)
    struct.pack_into(">I", w, comm + 2, 0xFFFFFFFF)
    write("audiolib", "audiolib_aiff_fuzz", "frames_2e32.aiff", w)


# --- Ogg: pages with their CRC mended --------------------------------------------------------
def ogg_crc(page):
    crc = 0
    for b in page:
        crc ^= b << 24
        for _ in range(8):
            crc = ((crc << 1) ^ 0x04C11DB7) if crc & 0x80000000 else crc << 1
            crc &= 0xFFFFFFFF
    return crc


def ogg_pages(data):
    at = 0
    while at < len(data):
        assert data[at:at + 4] == b"OggS"
        segments = data[at + 26]
        body = sum(data[at + 27:at + 27 + segments])
        end = at + 27 + segments + body
        yield at, at + 27 + segments, end
        at = end


def ogg_mend(data):
    for start, _, end in ogg_pages(data):
        struct.pack_into("<I", data, start + 22, 0)
        struct.pack_into("<I", data, start + 22, ogg_crc(data[start:end]))
    return data


def ogg_last_granule(data, granule):
    last = list(ogg_pages(data))[-1][0]
    struct.pack_into("<q", data, last + 6, granule)
    return ogg_mend(data)


def vorbis_seeds():
    base = read("audiolib", "audiolib_vorbis_fuzz", "stereo_44k.ogg")
    _, body, _ = next(ogg_pages(base))  # the identification header: \x01vorbis, version
    w = bytearray(base)
    w[body + 11] = 9
    write("audiolib", "audiolib_vorbis_fuzz", "9_channels.ogg", ogg_mend(w))
    w = bytearray(base)
    struct.pack_into("<I", w, body + 12, 0)
    write("audiolib", "audiolib_vorbis_fuzz", "rate_0.ogg", ogg_mend(w))
    write("audiolib", "audiolib_vorbis_fuzz", "granule_2e62.ogg",
          ogg_last_granule(bytearray(base), TWO_TO_62))
    # A chain whose third link is not Vorbis: opening it fails halfway through the links,
    # where libvorbisfile leaks (vorbisfile_leaks.supp), so every run shows that the
    # suppression still covers that leak and only it.
    chain = base + read("audiolib", "audiolib_vorbis_fuzz", "mono_8k.ogg") + \
        read("audiolib", "audiolib_opus_fuzz", "stereo.opus")
    write("audiolib", "audiolib_vorbis_fuzz", "chain_ending_in_opus.ogg", chain)


def opus_seeds():
    base = read("audiolib", "audiolib_opus_fuzz", "stereo.opus")
    _, body, _ = next(ogg_pages(base))  # OpusHead, version, channels
    w = bytearray(base)
    w[body + 9] = 9
    write("audiolib", "audiolib_opus_fuzz", "9_channels.opus", ogg_mend(w))
    write("audiolib", "audiolib_opus_fuzz", "granule_2e62.opus",
          ogg_last_granule(bytearray(base), TWO_TO_62))


# --- FLAC: STREAMINFO ------------------------------------------------------------------------
def flac_seeds():
    base = read("audiolib/flac", "flac_fuzz", "s16_stereo_lpc.flac")
    info = base.index(b"fLaC") + 8  # after the block header
    # Bytes 10..17: rate (20 bits), channels - 1 (3), bits - 1 (5), total samples (36).
    packed = int.from_bytes(base[info + 10:info + 18], "big")
    def with_fields(rate=None, total=None):
        p = packed
        if rate is not None:
            p = (p & ~(0xFFFFF << 44)) | (rate << 44)
        if total is not None:
            p = (p & ~((1 << 36) - 1)) | total
        w = bytearray(base)
        w[info + 10:info + 18] = p.to_bytes(8, "big")
        return w
    write("audiolib/flac", "flac_fuzz", "rate_0.flac", with_fields(rate=0))
    write("audiolib/flac", "flac_fuzz", "total_2e36.flac", with_fields(total=(1 << 36) - 1))


# --- Musepack: SV8 packets and the SV7 header ------------------------------------------------
def varint(v, min_bytes=1):
    out = []
    while True:
        out.insert(0, v & 0x7F)
        v >>= 7
        if v == 0 and len(out) >= min_bytes:
            break
    return bytes([b | 0x80 for b in out[:-1]] + out[-1:])


def read_varint(data, at):
    v = 0
    while True:
        b = data[at]
        at += 1
        v = (v << 7) | (b & 0x7F)
        if not b & 0x80:
            return v, at


def sv8_packet(key, payload):
    size = 2 + 1 + len(payload)
    if size >= 0x80:
        size += 1
    return key + varint(size) + payload


def musepack_seeds():
    area, target = "audiolib/ffmpeg", "format_addon_mpc_fuzz"
    base = read(area, target, "m.mpc")
    assert base[:6] == b"MPCKSH"
    size, body = read_varint(base, 6)
    sh = base[body:4 + size]
    rest = base[4 + size:]
    _, at = read_varint(sh, 5)  # CRC and version, then samples
    _, at = read_varint(sh, at)  # silence
    tail = bytearray(sh[at:])  # rate index (3 bits) ..., channels - 1 (4 bits) ...

    def stream(samples, silence, tail=tail):
        payload = sh[:5] + varint(samples) + varint(silence) + tail
        return b"MPCK" + sv8_packet(b"SH", payload) + rest

    # A packet before the header whose size field is nine bytes (2^63 - 1): FFmpeg's demuxer
    # cannot skip it and reads on in place.
    write(area, target, "nine_byte_size.mpc",
          b"MPCK" + b"XX" + varint((1 << 63) - 1, 9) + base[4:])
    write(area, target, "samples_2e62.mpc", stream(TWO_TO_62, 0))
    # Leading silence as large as nine bytes hold: the decoder's delay added to it overflows.
    write(area, target, "silence_2e63.mpc", stream((1 << 63) - 1, (1 << 63) - 1 - 8820))
    t = bytearray(tail)
    t[1] = (t[1] & 0x0F) | (8 << 4)
    write(area, target, "9_channels.mpc", stream(8820, 0, t))
    t = bytearray(tail)
    t[0] = (t[0] & 0x1F) | (5 << 5)  # no such rate
    write(area, target, "rate_none.mpc", stream(8820, 0, t))
    sv7 = bytearray((TESTS / "audiolib/ffmpeg/data/click.mpc").read_bytes())
    struct.pack_into("<I", sv7, 4, 0xFFFFFFFF)
    write(area, target, "sv7_frames_2e32.mpc", sv7)


# --- TTA: header with its CRC ------------------------------------------------------------------
def tta_seeds():
    area, target = "audiolib/ffmpeg", "format_addon_tta_fuzz"
    base = read(area, target, "s.tta")
    for name, channels, rate, samples in (("9_channels.tta", 9, 8000, 800),
                                           ("rate_0.tta", 2, 0, 800),
                                           ("samples_2e32.tta", 2, 8000, 0xFFFFFFFF)):
        w = bytearray(base)
        struct.pack_into("<HHHII", w, 4, 1, channels, 16, rate, samples)
        struct.pack_into("<I", w, 18, zlib.crc32(bytes(w[:18])))
        write(area, target, name, w)


# --- MP4 (AAC, ALAC): the media header's duration -------------------------------------------
def mp4_boxes(data, start, end):
    at = start
    while at + 8 <= end:
        size = struct.unpack_from(">I", data, at)[0]
        kind = bytes(data[at + 4:at + 8])
        if size < 8 or at + size > end:
            return
        yield kind, at, at + size
        at += size


def mp4_find(data, path):
    start, end = 0, len(data)
    for i, kind in enumerate(path):
        for k, s, e in mp4_boxes(data, start, end):
            if k == kind:
                start, end = s + 8, e
                break
        else:
            raise KeyError(path)
    return start - 8


def mp4_seeds():
    for area, target, name in (("audiolib/ffmpeg", "format_addon_aac_fuzz", "s.m4a"),
                               ("audiolib/ffmpeg", "format_addon_alac_fuzz", "s.m4a")):
        base = read(area, target, name)
        mdhd = mp4_find(base, [b"moov", b"trak", b"mdia", b"mdhd"])
        assert base[mdhd + 8] == 0  # version 0: 32-bit times
        w = bytearray(base)
        # A timescale of 1 and 2^32 - 1 "seconds": billions of frames at any rate.
        struct.pack_into(">II", w, mdhd + 8 + 12, 1, 0xFFFFFFFF)
        write(area, target, "duration_2e32_seconds.m4a", w)
        stsd = mp4_find(base, [b"moov", b"trak", b"mdia", b"minf", b"stbl", b"stsd"])
        entry = stsd + 16  # the audio sample entry: channels at 24, rate (16.16) at 32
        for hostile, channels, rate in (("9_channels.m4a", 9, 8000), ("rate_0.m4a", 2, 0)):
            w = bytearray(base)
            struct.pack_into(">H", w, entry + 24, channels)
            struct.pack_into(">I", w, entry + 32, rate << 16)
            if target == "format_addon_alac_fuzz":
                alac = bytes(w).index(b"alac", entry + 36) + 4 + 4  # the decoder's own cookie
                w[alac + 9] = channels
                struct.pack_into(">I", w, alac + 20, rate)
            write(area, target, hostile, w)


# --- ASF (WMA): the file properties' play duration, the stream's format --------------------
ASF_FILE_PROPERTIES = bytes.fromhex("a1dcab8c47a9cf118ee400c00c205365")
ASF_STREAM_PROPERTIES = bytes.fromhex("9107dcb7b7a9cf118ee600c00c205365")


def wma_seeds():
    area, target = "audiolib/ffmpeg", "format_addon_wma_fuzz"
    base = read(area, target, "s.wma")
    props = base.index(ASF_FILE_PROPERTIES)
    w = bytearray(base)
    struct.pack_into("<QQ", w, props + 64, TWO_TO_62, TWO_TO_62)  # play, send duration
    write(area, target, "duration_2e62.wma", w)
    stream = base.index(ASF_STREAM_PROPERTIES)
    wave = stream + 24 + 16 + 16 + 8 + 4 + 4 + 2 + 4  # WAVEFORMATEX after the fixed fields
    for name, channels, rate in (("9_channels.wma", 9, 8000), ("rate_0.wma", 2, 0)):
        w = bytearray(base)
        struct.pack_into("<HI", w, wave + 2, channels, rate)
        write(area, target, name, w)


# --- WavPack: the block header's sample count and format bits -------------------------------
def wavpack_seeds():
    area, target = "audiolib/wavpack", "format_addon_wv_fuzz"
    base = read(area, target, "s.wv")
    w = bytearray(base)
    w[11] = 0xFF  # the total's upper bits: 2^40 - 1 samples, the format's largest
    struct.pack_into("<I", w, 12, 0xFFFFFFFE)
    write(area, target, "samples_2e40.wv", w)
    w = bytearray(base)
    flags = struct.unpack_from("<I", w, 24)[0]
    struct.pack_into("<I", w, 24, flags | (0xF << 23))  # a rate "given elsewhere", nowhere
    write(area, target, "rate_unknown.wv", w)


for make in (wav_seeds, aiff_seeds, vorbis_seeds, opus_seeds, flac_seeds, musepack_seeds,
             tta_seeds, mp4_seeds, wma_seeds, wavpack_seeds):
    make()
