#include "audiolib/wav_decoder.h"

#include <algorithm>
#include <cstring>

#include "audiolib/byte_order.h"
#include "audiolib/byte_sources.h"

namespace audiolib {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatALaw = 6;
constexpr uint16_t kFormatMuLaw = 7;
constexpr uint16_t kFormatExtensible = 0xFFFE;
// Bytes 2..15 of every KSDATAFORMAT_SUBTYPE GUID whose first two bytes are a format tag.
constexpr uint8_t kSubformatTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                        0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
// A file with more chunks than this before its audio is not a WAVE file anyone wrote.
constexpr int kMaxChunks = 4096;

struct FmtChunk {
  uint16_t tag = 0;
  int channels = 0;
  uint32_t rate = 0;
  int blockAlign = 0;
  int bits = 0;
  uint32_t channelMask = 0;  // of the extensible header
};

bool ParseFmt(const uint8_t* b, uint32_t size, FmtChunk* fmt) {
  if (size < 16) return false;
  fmt->tag = LoadLE16(b);
  fmt->channels = LoadLE16(b + 2);
  fmt->rate = LoadLE32(b + 4);
  fmt->blockAlign = LoadLE16(b + 12);
  fmt->bits = LoadLE16(b + 14);
  if (fmt->tag == kFormatExtensible) {
    if (size < 40 || std::memcmp(b + 26, kSubformatTail, sizeof kSubformatTail) != 0) return false;
    fmt->tag = LoadLE16(b + 24);
    fmt->channelMask = LoadLE32(b + 20);
  }
  return true;
}

bool LayoutFromFmt(const FmtChunk& fmt, PcmLayout* layout) {
  if (fmt.channels < 1 || fmt.channels > 8 || fmt.bits < 1) return false;
  int width = (fmt.bits + 7) / 8;
  // Samples narrower than their container (24 bits in 4 bytes) are left-justified in it,
  // so the container width the block size gives is the one to read.
  if (fmt.blockAlign % fmt.channels == 0) {
    int fromBlock = fmt.blockAlign / fmt.channels;
    if (fromBlock > width && fromBlock <= 4) width = fromBlock;
  }
  layout->channels = fmt.channels;
  layout->sampleRate = static_cast<int>(std::min<uint32_t>(fmt.rate, 0x7FFFFFFF));
  layout->bytesPerSample = width;
  layout->bigEndian = false;
  layout->channelMask = fmt.channelMask;
  if (fmt.tag == kFormatPcm) {
    layout->type = width == 1 ? PcmSampleType::kUnsignedInt : PcmSampleType::kSignedInt;
  } else if (fmt.tag == kFormatFloat) {
    layout->type = PcmSampleType::kFloat;
  } else if (fmt.tag == kFormatALaw || fmt.tag == kFormatMuLaw) {
    layout->type = fmt.tag == kFormatALaw ? PcmSampleType::kALaw : PcmSampleType::kMuLaw;
    layout->bytesPerSample = 1;
  } else {
    return false;
  }
  return IsPlayablePcmLayout(*layout);
}

}  // namespace

bool ParseWav(ByteSource& source, PcmLayout* layout) {
  const int64_t fileSize = source.size();
  uint8_t header[12];
  if (!ReadExact(source, 0, header, 12) || std::memcmp(header, "RIFF", 4) != 0 ||
      std::memcmp(header + 8, "WAVE", 4) != 0) {
    return false;
  }
  FmtChunk fmt;
  bool haveFmt = false;
  int64_t dataOffset = -1, dataBytes = 0;
  // The RIFF size is often wrong (streams written before their length was known), so the
  // walk is bounded by the file itself.
  int64_t pos = 12;
  for (int chunks = 0; chunks < kMaxChunks && pos + 8 <= fileSize; ++chunks) {
    uint8_t chunk[8];
    if (!ReadExact(source, pos, chunk, 8)) break;
    const uint32_t size = LoadLE32(chunk + 4);
    const int64_t body = pos + 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0 && !haveFmt) {
      uint8_t b[40] = {};
      uint32_t n = std::min<uint32_t>(size, sizeof b);
      if (!ReadExact(source, body, b, n) || !ParseFmt(b, size, &fmt)) return false;
      haveFmt = true;
    } else if (std::memcmp(chunk, "data", 4) == 0 && dataOffset < 0) {
      dataOffset = body;
      // A size past the end of the file (a cut copy, or 0xFFFFFFFF from a recorder) means
      // "to the end of the file".
      dataBytes = std::min<int64_t>(size, fileSize - body);
      if (haveFmt || body + int64_t(size) > fileSize) break;
    }
    // Chunks are padded to an even length.
    pos = body + int64_t(size) + (size & 1);
  }
  if (!haveFmt || dataOffset < 0) return false;
  if (!LayoutFromFmt(fmt, layout)) return false;
  layout->dataOffset = dataOffset;
  layout->frames = dataBytes / (int64_t(layout->bytesPerSample) * layout->channels);
  return true;
}

std::unique_ptr<Decoder> OpenWavDecoder(std::shared_ptr<ByteSource> source) {
  if (!source) return nullptr;
  PcmLayout layout;
  if (!ParseWav(*source, &layout)) return nullptr;
  return MakePcmDecoder(std::move(source), layout);
}

}  // namespace audiolib
