// A WavPack stream decoded by WavPack's own library, read from a ByteSource (a Decoder): lossless
// and hybrid (its lossy part: a correction file beside it is not looked for), integer and float,
// DSD as PCM; sample-exact seeking and the length the header records.
//
// The reference library rather than FFmpeg's decoder: it plays every file wvunpack plays,
// including the multichannel ones whose channel mask FFmpeg refuses.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "audiolib/decoder.h"

namespace audiolib::wavpack {

class WavpackStream final : public Decoder {
 public:
  // nullptr when the source holds no WavPack stream. Never throws.
  static std::unique_ptr<WavpackStream> Open(std::shared_ptr<ByteSource> source);
  ~WavpackStream() override;
  WavpackStream(const WavpackStream&) = delete;
  WavpackStream& operator=(const WavpackStream&) = delete;

  StreamFormat format() const override { return {rate_, channels_, channelMask_}; }
  // Exact length in sample frames, or -1 when the header does not say.
  int64_t lengthFrames() const override { return length_; }
  int64_t position() const { return position_; }

  // Interleaved floats in [-1, 1]; returns the sample frames written, 0 at the end.
  size_t read(float* out, size_t frames) override;
  // Moves so that the next sample frame read is `frame` (clamped to [0, length]).
  bool seek(int64_t frame) override;

 private:
  struct Reader;
  WavpackStream() = default;
  bool openContext();
  void closeContext();

  std::unique_ptr<Reader> reader_;
  void* context_ = nullptr;  // WavpackContext
  int rate_ = 0;
  int channels_ = 0;
  uint32_t channelMask_ = 0;
  bool float_ = false;
  float scale_ = 1.0f;
  int64_t length_ = -1;
  int64_t position_ = 0;
  std::vector<int32_t> buffer_;
};

// The DecoderOpener of WavPack: bass_wv.dll's table, the fuzz target and native tests.
std::unique_ptr<Decoder> OpenWavpackDecoder(std::shared_ptr<ByteSource> source);

}  // namespace audiolib::wavpack
