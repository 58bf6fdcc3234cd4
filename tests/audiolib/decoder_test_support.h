// What the decoder tests share: fixtures made by the reference tools (sox, lame, oggenc) at
// test time and kept in the build tree so later runs reuse them, reading a decoder to its
// end, and a stand-in for the system's MPEG codec.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "audiolib/decoder.h"
#include "audiolib/mpeg_decoder.h"

namespace audiolib_test {

using Bytes = std::vector<uint8_t>;

// The folder fixtures are written to, created on first use.
std::string FixtureDir();

// The path of fixture `name`, made by running `command` with every "{out}" replaced by the
// path (quoted) when the file does not exist yet. Fails the calling test when it cannot.
std::string MakeFixture(const std::string& name, const std::string& command);

// Fixture `name`: a 16-bit WAVE made by sox, `seconds` long at half scale, whose first
// channel holds a 1 kHz tone and every other channel a tone of its own.
std::string MakeTonesWav(const std::string& name, int rate, int channels, int seconds);

std::vector<uint8_t> ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);

// Little-endian 32-bit floats, as `sox ... -t f32` writes them.
std::vector<float> ReadRawFloats(const std::string& path);

// Interleaved frames in the Vorbis channel order (what oggdec and opusdec write raw) put in
// the WAVE order the decoders give.
std::vector<float> VorbisOrderToWave(const std::vector<float>& frames, int channels);

// Reads a decoder to its end in blocks of `block` frames (bounded, so a decoder that never
// ends fails the test instead of hanging it).
std::vector<float> DecodeAll(audiolib::Decoder& decoder, size_t block = 4096,
                             size_t maxFrames = 50'000'000);

// Bytes in memory that can be made to fail, as a file does when its drive is pulled: from
// fail() on, every read copies nothing, though the size stays what it was.
class FailingSource : public audiolib::ByteSource {
 public:
  explicit FailingSource(std::string bytes) : bytes_(std::move(bytes)) {}
  int64_t size() const override { return int64_t(bytes_.size()); }
  size_t readAt(int64_t offset, void* buffer, size_t n) override;
  void fail() { failing_ = true; }

 private:
  std::string bytes_;
  bool failing_ = false;
};

// Plays a third of `decoder`, makes its `source` fail, and checks that the stream is dead
// from then on: what was already decoded may still come out, never more than the rest of
// the stream (within a second: the length at opening may be an estimate); then reads give
// nothing and every seek fails, without harm.
void ExpectDeadOnceTheSourceFails(audiolib::Decoder& decoder, FailingSource& source);

// Decodes every MPEG frame to silence: for tests where what matters is the scanner and the
// decoder around it, not the system's codec.
class SilentFrameDecoder : public audiolib::MpegFrameDecoder {
 public:
  explicit SilentFrameDecoder(const audiolib::MpegStreamInfo& info) : info_(info) {}
  void reset() override {}
  bool decode(const uint8_t*, size_t, std::vector<float>* out) override {
    out->insert(out->end(), size_t(info_.samplesPerFrame) * info_.channels, 0.0f);
    return true;
  }

 private:
  audiolib::MpegStreamInfo info_;
};

}  // namespace audiolib_test
