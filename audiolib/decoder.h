// The contract every decoder of the audio library keeps, built-in or from an add-on.
// Portable: no Windows dependency, so every decoder is also tested natively and fuzzed.
//
// Reading a file: open its bytes, let the decoders that know its format try it, then read
// interleaved floats until read() gives 0. The decoder holds its source; both go with it.
//
//   #include "audiolib/builtin_decoders.h"
//   #include "audiolib/byte_sources.h"
//
//   std::shared_ptr<audiolib::ByteSource> bytes = audiolib::OpenFileSource("song.wav");
//   std::unique_ptr<audiolib::Decoder> song =
//       bytes ? audiolib::OpenBuiltinDecoder(bytes) : nullptr;  // null: no format fits
//   if (song) {
//     const int channels = song->format().channels;  // and sampleRate, channelMask
//     std::vector<float> block(size_t(4096) * channels);
//     while (size_t frames = song->read(block.data(), 4096)) Play(block.data(), frames);
//     if (song->lengthFrames() > 0) song->seek(song->lengthFrames() / 2);  // false: failed
//   }  // closed here, with its source
//
// A decoder of another format derives from `Decoder` and is opened by a `DecoderOpener`
// that returns null for bytes it does not recognise (see builtin_decoders.h for the list).
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

namespace audiolib {

// Random-access bytes of one source: a file or a block of memory.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual int64_t size() const = 0;
  // Copies up to n bytes from `offset`; returns how many were copied (0 past the end).
  virtual size_t readAt(int64_t offset, void* buffer, size_t n) = 0;
  // All size() bytes as one block when the source already holds them in memory, else
  // nullptr. Lets a decoder that needs the whole file at once skip a copy.
  virtual const uint8_t* contiguousBytes() const { return nullptr; }
};

// The longest stream a decoder reports: about 250 days at 48 kHz. A header that claims more
// is damaged or hostile, and the length is then unknown; this keeps every count of a
// stream's bytes and samples far inside 64 bits.
constexpr int64_t kMaxLengthFrames = int64_t(1) << 40;

struct StreamFormat {
  int sampleRate = 0;  // Hz
  int channels = 0;    // 1..8
  // The speakers of the channels, in order, as WAVE speaker bits (front left = 1, front
  // right = 2, centre = 4, LFE = 8, ...) when the file names them; 0 for the usual layout of
  // the channel count.
  uint32_t channelMask = 0;
};

// The formats the library plays. Every decoder refuses a stream outside them, and the
// library holds what an add-on reports to the same bounds, so no stream can make the output
// allocate without limit or divide by zero.
constexpr int kMinSampleRate = 1000;
constexpr int kMaxSampleRate = 768000;
constexpr int kMaxChannels = 8;
inline bool IsPlausibleSampleRate(double rate) {
  return rate >= kMinSampleRate && rate <= kMaxSampleRate;
}
inline bool IsPlausibleFormat(const StreamFormat& f) {
  return IsPlausibleSampleRate(f.sampleRate) && f.channels >= 1 && f.channels <= kMaxChannels;
}

class Decoder {
 public:
  virtual ~Decoder() = default;
  virtual StreamFormat format() const = 0;
  // Exact length in sample frames (at most kMaxLengthFrames), or -1 when the source does not
  // tell; while lengthIsEstimate(), an estimate.
  virtual int64_t lengthFrames() const = 0;
  // True while lengthFrames() is only an estimate (from an info header or the bit rate)
  // that a pass over the file, under way on another thread, replaces with the exact length
  // when it ends. Both may change at any moment, on any thread's call; once this is false
  // it stays false and the length is final.
  virtual bool lengthIsEstimate() const { return false; }
  // Decodes up to `frames` frames as interleaved floats in [-1, 1] with format().channels
  // channels. Returns the frames written; 0 means the end, or damage it cannot pass.
  virtual size_t read(float* out, size_t frames) = 0;
  // Moves to sample frame `frame` (clamped to the length). Returns false on failure.
  virtual bool seek(int64_t frame) = 0;
  // The 128-byte ID3v1 tag at the end of the source, or nullptr when there is none.
  virtual const char* id3v1() const { return nullptr; }
};

// Opens `source` if it holds this decoder's format; nullptr otherwise. Never throws,
// never allocates more than a bounded multiple of what the source holds.
using DecoderOpener = std::unique_ptr<Decoder> (*)(std::shared_ptr<ByteSource> source);

}  // namespace audiolib
