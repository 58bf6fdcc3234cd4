// A FLAC stream read from a ByteSource, a Decoder: sequential decoding to floats (and, for
// tests and tools, to integers at the stream's own depth), and sample-exact seeking.
//
// The format is fixed by the first frame (its channel count and rate win over a STREAMINFO
// that disagrees). A later frame with another channel count or rate ends the stream there;
// a frame with another bit depth is played at its own depth. A damaged frame is skipped by
// searching for the next intact one, and the samples it stood for come out as silence, so
// the timeline stays right.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "audiolib/decoder.h"
#include "audiolib/flac/frame_decoder.h"
#include "audiolib/flac/metadata.h"

namespace audiolib::flac {

class FlacStream final : public Decoder {
 public:
  // Returns nullptr when the source holds no FLAC stream this decoder can play exactly.
  // Never throws.
  static std::unique_ptr<FlacStream> Open(std::shared_ptr<ByteSource> source);

  StreamFormat format() const override { return {int(rate_), int(channels_)}; }
  int bitsPerSample() const { return int(bitsPerSample_); }
  // Exact length in sample frames, or -1 when unknown.
  int64_t lengthFrames() const override { return length_; }
  // Sample frames from the start to the next one read.
  int64_t position() const { return frameStart_ + int64_t(framePos_); }
  const Metadata& metadata() const { return meta_; }

  // Interleaved samples at the depth of the frame they come from. Returns the sample frames
  // written; 0 at the end or on damage that cannot be passed.
  size_t readInt32(int32_t* out, size_t frames);
  // Interleaved floats in [-1, 1].
  size_t read(float* out, size_t frames) override;
  // Moves so that the next sample frame read is `frame` (clamped to the length).
  bool seek(int64_t frame) override;

 private:
  explicit FlacStream(std::shared_ptr<ByteSource> source);
  enum class Outcome { kFrame, kBadCrc, kDamaged, kEnd, kFormatChange };
  struct Located {
    FrameHeader header;
    unsigned bits = 0;
    size_t bytes = 0;
    int64_t offset = 0;
  };

  bool init();
  const uint8_t* fetch(int64_t offset, size_t want, size_t* available);
  Outcome decodeAt(int64_t offset, bool checkFormat, Located* out);
  bool findFrame(int64_t from, int64_t limit, bool checkFormat, Located* out);
  bool consistentWithStream(const FrameHeader& h) const;
  int64_t sampleNumber(const FrameHeader& h) const;
  int64_t probeLastFrameEnd();
  bool loadNextFrame();
  bool seekImpl(int64_t frame);
  void restart(int64_t offset, int64_t sample);
  template <typename T, typename Convert>
  size_t readInterleaved(T* out, size_t frames, Convert convert);

  std::shared_ptr<ByteSource> source_;
  int64_t fileSize_ = 0;
  std::vector<uint8_t> window_;
  int64_t windowStart_ = 0;
  size_t windowLength_ = 0;

  Metadata meta_;
  uint32_t rate_ = 0;
  uint32_t channels_ = 0;
  uint32_t bitsPerSample_ = 0;   // of the first frame
  uint32_t defaultBits_ = 0;     // for frames that defer to the stream's depth
  uint32_t defaultRate_ = 0;     // for frames that defer to the stream's rate
  bool variableBlocks_ = false;  // frames carry sample numbers rather than frame numbers
  uint32_t fixedBlockSize_ = 0;  // 0: frame numbers cannot be turned into sample numbers
  int64_t baseSample_ = 0;       // sample number of the first frame
  int64_t firstFrameOffset_ = 0;
  int64_t length_ = -1;

  FrameDecoder decoder_;
  int64_t nextOffset_ = 0;
  int64_t nextSample_ = -1;  // expected sample number of the next frame, -1 if unknown
  bool ended_ = false;
  // A read inside the source's size gave nothing: the source failed (a drive pulled, a
  // file cut short while it plays). Reads give nothing and seeks fail from then on.
  bool failed_ = false;

  // The frame being handed out: decoded samples, or silence standing in for lost ones.
  bool silent_ = false;
  unsigned frameBits_ = 16;
  size_t frameLength_ = 0;
  size_t framePos_ = 0;
  int64_t frameStart_ = 0;
};

}  // namespace audiolib::flac
