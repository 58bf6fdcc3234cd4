// Fixtures for the decoder tests: audio made by the reference tools (sox, lame, oggenc)
// at test time, kept in the build tree so later runs reuse them.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "audiolib/decoder.h"

namespace audiolib_test {

using Bytes = std::vector<uint8_t>;

// The folder fixtures are written to, created on first use.
std::string FixtureDir();

// The path of fixture `name`, made by running `command` with every "{out}" replaced by the
// path (quoted) when the file does not exist yet. Fails the calling test when it cannot.
std::string MakeFixture(const std::string& name, const std::string& command);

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

}  // namespace audiolib_test
