/*
 * Reads AIFF and AIFF-C files without decoding them itself. ParseAiff walks the FORM's chunks,
 * keeping the first COMM and the first SSND. LayoutFromComm turns COMM's fields and compression id
 * into a PcmLayout. The frame count is clamped to the bytes SSND really holds. OpenAiffDecoder
 * then hands that layout to the shared PCM decoder.
 */
#include "audiolib/aiff_decoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "audiolib/byte_order.h"
#include "audiolib/byte_sources.h"

namespace audiolib {
namespace {

// Bounds the chunk walk, so a file made of many tiny chunks cannot keep the loop running.
constexpr int kMaxChunks = 4096;

struct CommChunk {
  int channels = 0;
  uint32_t frames = 0;
  int bits = 0;
  double rate = 0;
  // Plain AIFF has no compression field, so it keeps this default; only AIFF-C overwrites it.
  char compression[4] = {'N', 'O', 'N', 'E'};
};

bool ParseComm(const uint8_t* b, uint32_t size, bool aifc, CommChunk* comm) {
  // AIFF's COMM is 18 bytes: channels 2, frames 4, bits 2, rate 10. AIFF-C adds a 4-byte
  // compression id.
  if (size < 18 || (aifc && size < 22)) return false;
  comm->channels = LoadBE16(b);
  comm->frames = LoadBE32(b + 2);
  comm->bits = LoadBE16(b + 6);
  comm->rate = LoadExtended80(b + 8);
  if (aifc) std::memcpy(comm->compression, b + 18, 4);
  return true;
}

bool LayoutFromComm(const CommChunk& comm, PcmLayout* layout) {
  // Integer samples wider than 32 bits are refused with the layout; 64 is for fl64.
  if (comm.bits < 1 || comm.bits > 64 || !IsPlausibleSampleRate(comm.rate)) return false;
  layout->channels = comm.channels;
  layout->sampleRate = static_cast<int>(std::lround(comm.rate));
  // Samples narrower than a whole number of bytes are left-justified in their container.
  layout->bytesPerSample = (comm.bits + 7) / 8;
  layout->type = PcmSampleType::kSignedInt;
  layout->bigEndian = true;
  auto is = [&](const char* id) { return std::memcmp(comm.compression, id, 4) == 0; };
  if (is("sowt")) {
    layout->bigEndian = false;
  } else if (is("fl32") || is("FL32") || is("fl64") || is("FL64")) {
    layout->type = PcmSampleType::kFloat;
    // The third character tells fl64 (8 bytes) from fl32 (4 bytes).
    layout->bytesPerSample = comm.compression[2] == '6' ? 8 : 4;
  } else if (is("alaw") || is("ALAW") || is("ulaw") || is("ULAW")) {
    // The sample size field says 16 (what the samples expand to); each takes one byte.
    layout->type = comm.compression[0] == 'a' || comm.compression[0] == 'A' ? PcmSampleType::kALaw
                                                                            : PcmSampleType::kMuLaw;
    layout->bytesPerSample = 1;
    layout->bigEndian = false;
  } else if (!is("NONE") && !is("twos")) {
    return false;  // a compressed encoding
  }
  return IsPlayablePcmLayout(*layout);
}

}  // namespace

double LoadExtended80(const uint8_t* p) {
  // The format has a 15-bit exponent biased by 16383 and a 64-bit mantissa with an explicit
  // integer bit. For 44100, the exponent is 0x400E and the mantissa is 0xAC44 shifted left 48, so
  // ldexp(0xAC44·2^48, 16398−16383−63) gives 44100.
  const int exponent = ((p[0] & 0x7F) << 8) | p[1];
  const uint64_t mantissa = LoadBE64(p + 2);
  if (exponent == 0x7FFF) return -1.0;
  double v = std::ldexp(static_cast<double>(mantissa), exponent - 16383 - 63);
  return (p[0] & 0x80) ? -v : v;
}

bool ParseAiff(ByteSource& source, PcmLayout* layout) {
  const int64_t fileSize = source.size();
  uint8_t header[12];
  if (!ReadExact(source, 0, header, 12) || std::memcmp(header, "FORM", 4) != 0) return false;
  bool aifc;
  if (std::memcmp(header + 8, "AIFF", 4) == 0) {
    aifc = false;
  } else if (std::memcmp(header + 8, "AIFC", 4) == 0) {
    aifc = true;
  } else {
    return false;
  }
  CommChunk comm;
  bool haveComm = false;
  int64_t dataOffset = -1, dataBytes = 0;
  int64_t pos = 12;
  // The loop needs a whole 8-byte chunk header left before it reads one.
  for (int chunks = 0; chunks < kMaxChunks && pos + 8 <= fileSize; ++chunks) {
    uint8_t chunk[8];
    if (!ReadExact(source, pos, chunk, 8)) break;
    const uint32_t size = LoadBE32(chunk + 4);
    const int64_t body = pos + 8;
    if (std::memcmp(chunk, "COMM", 4) == 0 && !haveComm) {
      // Zero-filled because a shorter COMM reads fewer bytes; ParseComm then rejects it by its
      // size.
      uint8_t b[22] = {};
      if (!ReadExact(source, body, b, std::min<uint32_t>(size, sizeof b)) ||
          !ParseComm(b, size, aifc, &comm)) {
        return false;
      }
      haveComm = true;
    } else if (std::memcmp(chunk, "SSND", 4) == 0 && dataOffset < 0) {
      uint8_t b[8];
      if (size < 8 || !ReadExact(source, body, b, 8)) return false;
      // The offset skips alignment padding at the start of the sample data.
      const int64_t skip = 8 + int64_t(LoadBE32(b));
      const int64_t end = std::min<int64_t>(body + int64_t(size), fileSize);
      dataOffset = body + skip;
      dataBytes = std::max<int64_t>(0, end - dataOffset);
      // The walk stops once both chunks are found, or when SSND runs past the file's end. If SSND
      // comes before COMM, the walk goes on to find COMM.
      if (haveComm || body + int64_t(size) > fileSize) break;
    }
    // Chunks are padded to an even length: a 7-byte body puts the next chunk 8 bytes on.
    pos = body + int64_t(size) + (size & 1);
  }
  if (!haveComm || dataOffset < 0 || !LayoutFromComm(comm, layout)) return false;
  layout->dataOffset = dataOffset;
  // The frame count in COMM is the length; a file cut short plays what it still holds.
  const int64_t available = dataBytes / (int64_t(layout->bytesPerSample) * layout->channels);
  layout->frames = std::min<int64_t>(comm.frames, available);
  return true;
}

std::unique_ptr<Decoder> OpenAiffDecoder(std::shared_ptr<ByteSource> source) {
  if (!source) return nullptr;
  PcmLayout layout;
  if (!ParseAiff(*source, &layout)) return nullptr;
  return MakePcmDecoder(std::move(source), layout);
}

}  // namespace audiolib
