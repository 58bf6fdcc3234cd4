// MPEG audio as a Decoder: the scanner's frame index drives a frame decoder supplied by the
// runtime (on Windows, the Audio Compression Manager), and this class trims the encoder's
// delay and padding, keeps the timeline exact across damaged frames and seeks with pre-roll.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "audiolib/decoder.h"
#include "audiolib/mpeg_scanner.h"

namespace audiolib {

// Decodes whole MPEG audio frames, one at a time, in stream order.
class MpegFrameDecoder {
 public:
  virtual ~MpegFrameDecoder() = default;
  // Forgets all state; the next frame fed starts a new stream (called before a seek's frames).
  virtual void reset() = 0;
  // Decodes one frame (`size` bytes from its header on) and appends its interleaved samples
  // (the stream's channel count, floats in [-1, 1]; a mono frame of a stereo stream on both
  // channels) to `out`. A decoder with output latency
  // may append fewer or more than one frame's worth per call. False when the frame cannot
  // be decoded; the caller then puts one frame of silence in its place.
  virtual bool decode(const uint8_t* frame, size_t size, std::vector<float>* out) = 0;
  // Appends what the decoder still holds once the last frame has been fed.
  virtual void flush(std::vector<float>* out) { (void)out; }
  // Samples by which the decoder's output lags its input (the layer III synthesis filter
  // bank of common decoders delays by 529); they are trimmed together with the encoder's.
  virtual int outputDelay() const { return 0; }
};

using MpegFrameDecoderFactory =
    std::function<std::unique_ptr<MpegFrameDecoder>(const MpegStreamInfo& stream)>;

// Makes the MPEG opener use `factory` (process-wide; until it is set, OpenMpegDecoder opens
// nothing). Set it once, before streams are opened.
void SetMpegFrameDecoderFactory(MpegFrameDecoderFactory factory);

// DecoderOpener for MPEG audio files, through the factory above.
std::unique_ptr<Decoder> OpenMpegDecoder(std::shared_ptr<ByteSource> source);

// A decoder over a scan and a frame decoder for it. A scan not yet complete goes on on a
// thread of the decoder's own: until it ends, the length is its estimate
// (lengthIsEstimate()), a read waits for the frames it needs, and so does a seek past the
// frames indexed, which then lands exactly as on a complete index.
std::unique_ptr<Decoder> MakeMpegDecoder(std::shared_ptr<ByteSource> source,
                                         std::unique_ptr<MpegScan> scan,
                                         std::unique_ptr<MpegFrameDecoder> frameDecoder);

// Frames to decode before frame `index` after a seek, so the layer III bit reservoir (up
// to 511 bytes of earlier frames) and the filter bank's overlap are filled again.
// `frames` is the index so far (of a stream of `layer`).
size_t MpegPrerollFrames(int layer, const std::vector<MpegFrame>& frames, size_t index);

}  // namespace audiolib
