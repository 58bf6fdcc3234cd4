// One audio stream of a file, demuxed and decoded by FFmpeg, read from a ByteSource, as a
// Decoder: decoding to interleaved floats, its exact length, and seeking to a sample frame.
//
// Only the formats of one FormatFamily are accepted, so each add-on answers for its own
// files and refuses the rest. Positions count sample frames from the first one the decoder
// gives (encoder delay already trimmed where the container records it), which is what the
// reference decoder writes out.
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <thread>

#include "audiolib/decoder.h"
#include "audiolib/ffmpeg/format_families.h"

namespace audiolib::ffmpeg {

class FfmpegStream final : public Decoder {
 public:
  // nullptr when the source is not of `family`, or no audio of it can be decoded. Never
  // throws.
  static std::unique_ptr<FfmpegStream> Open(std::shared_ptr<ByteSource> source,
                                            const FormatFamily& family);
  ~FfmpegStream() override;
  FfmpegStream(const FfmpegStream&) = delete;
  FfmpegStream& operator=(const FfmpegStream&) = delete;

  // The channels in ascending order of their WAVE speaker bits, whatever order the codec
  // gives them in; the mask names them when the codec does.
  StreamFormat format() const override { return {rate_, channels_, channelMask_}; }
  // Exact length in sample frames, or -1 when unknown. Where the container only estimates
  // it (a raw AC-3 or ADTS stream, ASF's play time, a cut file), the estimate, until a pass
  // decoding a second copy of the stream to its end on a thread of its own (or reading this
  // one to its end) gives the exact length. Safe on any thread.
  int64_t lengthFrames() const override;
  bool lengthIsEstimate() const override;
  int64_t position() const { return position_; }
  // The codec FFmpeg decodes with, for tests ("aac", "alac", ...).
  const char* codecName() const;

  // Interleaved floats in [-1, 1]; returns the sample frames written, 0 at the end.
  size_t read(float* out, size_t frames) override;
  // Moves so that the next sample frame read is `frame` (clamped to [0, length]).
  bool seek(int64_t frame) override;

 private:
  struct State;
  FfmpegStream();
  bool init(std::shared_ptr<ByteSource> source, const FormatFamily& family);
  bool openDecoder();
  bool nextFrame();
  int64_t framePosition() const;
  int64_t decodedEnd(int64_t stated);
  bool rewindToStart();
  void notePacketDecoded();
  bool jumpBehind(int64_t inner, ptrdiff_t back);
  bool decodeOnTo(int64_t target);

  struct Pass;
  static void RunLengthPass(std::shared_ptr<Pass> pass, std::shared_ptr<ByteSource> source,
                            const FormatFamily* family);
  void startLengthPass(std::shared_ptr<ByteSource> source, const FormatFamily& family);
  void takePassLength();

  std::unique_ptr<State> s_;
  int rate_ = 0;
  int channels_ = 0;
  uint32_t channelMask_ = 0;
  std::atomic<int64_t> length_{-1};
  bool isPass_ = false;  // this stream is itself a length pass: it starts none
  std::shared_ptr<Pass> pass_;
  std::thread passThread_;
  int64_t position_ = 0;
};

// The stream as a Decoder, nullptr as Open: the add-ons' openers, the fuzz targets and
// native tests.
std::unique_ptr<Decoder> OpenFfmpegDecoder(std::shared_ptr<ByteSource> source,
                                           const FormatFamily& family);

}  // namespace audiolib::ffmpeg
