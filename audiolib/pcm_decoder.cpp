/*
 * Turns raw PCM described by a PcmLayout into floats in [-1, 1]. MakePcmDecoder checks the layout,
 * PcmDecoder reads whole frames from the ByteSource in chunks, and ConvertPcmSamples maps each
 * sample type and width to float. Integer widths go through one templated loop per width and byte
 * order, floats are clamped with NaN zeroed, and A-law and µ-law bytes are looked up in tables
 * built once.
 */
#include "audiolib/pcm_decoder.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace audiolib {
namespace {

// Assembles a container-wide integer, most significant byte in the result's top bits, so
// every width scales by the same 2^-31. Templated so each layout gets a loop of its own.
template <int W, bool BigEndian>
void ConvertSigned(const uint8_t* p, size_t count, float* out) {
  for (size_t i = 0; i < count; ++i, p += W) {
    uint32_t v = 0;
    for (int b = 0; b < W; ++b) v = (v << 8) | (BigEndian ? p[b] : p[W - 1 - b]);
    // The shift moves the top byte to bit 31: for W = 2, little-endian bytes 00 80 give v =
    // 0x8000, shifted 16 to 0x80000000, which is -2^31 and so -1.0.
    out[i] = float(static_cast<int32_t>(v << (8 * (4 - W)))) * (1.0f / 2147483648.0f);
  }
}

template <bool BigEndian>
void ConvertSignedWidth(const uint8_t* p, size_t count, int width, float* out) {
  switch (width) {
    case 1:
      return ConvertSigned<1, BigEndian>(p, count, out);
    case 2:
      return ConvertSigned<2, BigEndian>(p, count, out);
    case 3:
      return ConvertSigned<3, BigEndian>(p, count, out);
    // IsPlayablePcmLayout allows only widths 1 to 4 for signed samples, so the default is width 4.
    default:
      return ConvertSigned<4, BigEndian>(p, count, out);
  }
}

float LoadFloat32(const uint8_t* p, bool bigEndian) {
  uint8_t b[4];
  // The bytes are laid out little-endian before memcpy reinterprets them as a float, with no
  // aliasing cast.
  for (int i = 0; i < 4; ++i) b[i] = bigEndian ? p[3 - i] : p[i];
  float f;
  std::memcpy(&f, b, 4);
  return f;
}

double LoadFloat64(const uint8_t* p, bool bigEndian) {
  uint8_t b[8];
  for (int i = 0; i < 8; ++i) b[i] = bigEndian ? p[7 - i] : p[i];
  double d;
  std::memcpy(&d, b, 8);
  return d;
}

// G.711 expansion to the 16-bit values of the reference tables: A-law has 13 bits of
// magnitude in segments of 16 steps, µ-law 14 bits with a bias of 0x84.
int16_t ExpandALaw(uint8_t a) {
  // Example: 0xD5 xors to 0x80, so segment 0 and magnitude 8 with the sign bit set, giving +8;
  // 0x55 gives -8.
  a ^= 0x55;
  int t = (a & 0x0F) << 4;
  const int segment = (a & 0x70) >> 4;
  t += segment == 0 ? 8 : 0x108;
  if (segment > 1) t <<= segment - 1;
  return int16_t((a & 0x80) ? t : -t);
}

int16_t ExpandMuLaw(uint8_t u) {
  u = uint8_t(~u);
  // Example: 0xFF inverts to 0x00, t = 0x84 and the result is 0; 0x00 inverts to 0xFF, t = (120 +
  // 132) << 7 = 32256 and the result is 132 - 32256 = -32124.
  int t = (((u & 0x0F) << 3) + 0x84) << ((u & 0x70) >> 4);
  return int16_t((u & 0x80) ? 0x84 - t : t - 0x84);
}

struct G711Tables {
  float alaw[256], mulaw[256];
  G711Tables() {
    for (int i = 0; i < 256; ++i) {
      alaw[i] = ExpandALaw(uint8_t(i)) * (1.0f / 32768.0f);
      mulaw[i] = ExpandMuLaw(uint8_t(i)) * (1.0f / 32768.0f);
    }
  }
};

const G711Tables& G711() {
  // Built on first use; a function-local static is initialized only once, even when threads race
  // to it.
  static const G711Tables tables;
  return tables;
}

// NaN and out-of-range floats in a file must not reach the mixer as such.
float Sanitize(double v) {
  // NaN fails every comparison, so this branch takes NaN (to 0) and anything below -1, minus
  // infinity included (to -1).
  if (!(v >= -1.0)) return v != v ? 0.0f : -1.0f;
  if (v > 1.0) return 1.0f;
  return static_cast<float>(v);
}

class PcmDecoder : public Decoder {
 public:
  PcmDecoder(std::shared_ptr<ByteSource> source, const PcmLayout& layout)
      : source_(std::move(source)), layout_(layout) {}

  StreamFormat format() const override {
    return {layout_.sampleRate, layout_.channels, layout_.channelMask};
  }
  int64_t lengthFrames() const override { return layout_.frames; }

  size_t read(float* out, size_t frames) override {
    const size_t frameBytes = size_t(layout_.bytesPerSample) * layout_.channels;
    size_t done = 0;
    while (done < frames && position_ < layout_.frames) {
      size_t want = std::min<int64_t>(frames - done, layout_.frames - position_);
      // Caps each read at kChunkBytes, so buffer_ stays bounded however many frames are asked for.
      want = std::min(want, kChunkBytes / frameBytes);
      buffer_.resize(want * frameBytes);
      size_t got = source_->readAt(layout_.dataOffset + position_ * int64_t(frameBytes),
                                   buffer_.data(), buffer_.size());
      // The bytes of a trailing partial frame are not converted.
      size_t whole = got / frameBytes;
      ConvertPcmSamples(buffer_.data(), whole * layout_.channels, layout_,
                        out + done * layout_.channels);
      done += whole;
      position_ += int64_t(whole);
      // A source that gives less than it announced (a file cut short) ends the stream here.
      if (whole < want) {
        position_ = layout_.frames;
        break;
      }
    }
    return done;
  }

  bool seek(int64_t frame) override {
    // A frame past the end leaves position_ at layout_.frames, so read then returns 0.
    position_ = std::clamp<int64_t>(frame, 0, layout_.frames);
    return true;
  }

 private:
  static constexpr size_t kChunkBytes = 64 * 1024;
  std::shared_ptr<ByteSource> source_;
  PcmLayout layout_;
  int64_t position_ = 0;
  std::vector<uint8_t> buffer_;
};

}  // namespace

bool IsPlayablePcmLayout(const PcmLayout& l) {
  if (!IsPlausibleFormat({l.sampleRate, l.channels})) return false;
  if (l.dataOffset < 0 || l.frames < 0) return false;
  switch (l.type) {
    case PcmSampleType::kUnsignedInt:
      return l.bytesPerSample == 1;
    case PcmSampleType::kSignedInt:
      return l.bytesPerSample >= 1 && l.bytesPerSample <= 4;
    case PcmSampleType::kFloat:
      return l.bytesPerSample == 4 || l.bytesPerSample == 8;
    case PcmSampleType::kALaw:
    case PcmSampleType::kMuLaw:
      return l.bytesPerSample == 1;
  }
  // An enum value outside the listed types is not playable.
  return false;
}

void ConvertPcmSamples(const uint8_t* p, size_t count, const PcmLayout& l, float* out) {
  const int w = l.bytesPerSample;
  switch (l.type) {
    case PcmSampleType::kUnsignedInt:
      // Offset binary: 128 gives 0, 0 gives -1 and 255 gives 127/128.
      for (size_t i = 0; i < count; ++i) out[i] = (int(p[i]) - 128) * (1.0f / 128.0f);
      return;
    case PcmSampleType::kSignedInt:
      if (l.bigEndian) {
        ConvertSignedWidth<true>(p, count, w, out);
      } else {
        ConvertSignedWidth<false>(p, count, w, out);
      }
      return;
    case PcmSampleType::kFloat:
      if (w == 4) {
        for (size_t i = 0; i < count; ++i, p += 4) out[i] = Sanitize(LoadFloat32(p, l.bigEndian));
      } else {
        for (size_t i = 0; i < count; ++i, p += 8) out[i] = Sanitize(LoadFloat64(p, l.bigEndian));
      }
      return;
    case PcmSampleType::kALaw:
    case PcmSampleType::kMuLaw: {
      const float* table = l.type == PcmSampleType::kALaw ? G711().alaw : G711().mulaw;
      for (size_t i = 0; i < count; ++i) out[i] = table[p[i]];
      return;
    }
  }
}

std::unique_ptr<Decoder> MakePcmDecoder(std::shared_ptr<ByteSource> source,
                                        const PcmLayout& layout) {
  // A null source or an unplayable layout gives nullptr, so a PcmDecoder never holds a type or
  // width that ConvertPcmSamples cannot handle.
  if (!source || !IsPlayablePcmLayout(layout)) return nullptr;
  return std::make_unique<PcmDecoder>(std::move(source), layout);
}

}  // namespace audiolib
