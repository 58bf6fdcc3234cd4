/*
 * Makes the decoder tests' fixtures on demand and checks decoders against them. MakeFixture runs a
 * shell command into a temporary file in FixtureDir, renames it into place, and stores the command
 * in a .cmd file beside it, so later runs reuse the file until the command changes; MakeTonesWav
 * only builds a sox command for it. ReadFileBytes and WriteFileBytes are the raw file access the
 * other helpers use. DecodeAll reads a Decoder to its end, and ExpectDeadOnceTheSourceFails drives
 * one through reads and seeks after its FailingSource stops returning bytes.
 */
#include "tests/audiolib/decoder_test_support.h"

#include "audiolib/channel_order.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace audiolib_test {

std::string FixtureDir() {
  // Falls back to /tmp when the build directory variable is unset.
  const char* bin = std::getenv("LYRAFEN_BINARY_DIR");
  std::string dir = std::string(bin ? bin : "/tmp") + "/test-fixtures";
  // Each level is made in turn, as mkdir makes only one; a failure because the folder exists is
  // ignored.
  mkdir(dir.c_str(), 0755);
  dir += "/audiolib";
  mkdir(dir.c_str(), 0755);
  return dir;
}

std::string MakeFixture(const std::string& name, const std::string& command) {
  const std::string path = FixtureDir() + "/" + name;
  // The command that made a fixture is kept beside it, so a changed command remakes it.
  const std::string recipe = path + ".cmd";
  const std::vector<uint8_t> made = ReadFileBytes(recipe);
  struct stat st;
  // Reused only when the file exists and its recipe matches the command exactly; a missing recipe
  // reads as empty and so never matches.
  if (stat(path.c_str(), &st) == 0 && std::string(made.begin(), made.end()) == command) return path;
  // Written beside the final name and renamed, so tests running at once never see half a file.
  const std::string temp =
      path + ".tmp" + std::to_string(getpid()) + "." + name.substr(name.find_last_of('.') + 1);
  std::string cmd = command;
  // Every "{out}" becomes the temporary path in single quotes.
  for (size_t at; (at = cmd.find("{out}")) != std::string::npos;)
    cmd.replace(at, 5, "'" + temp + "'");
  // The tool's error output is dropped; failure is seen through the exit code alone.
  cmd += " 2>/dev/null";
  int rc = std::system(cmd.c_str());
  // On failure the temporary file is removed and the test marked failed, but the path is still
  // returned to the caller.
  if (rc != 0 || std::rename(temp.c_str(), path.c_str()) != 0) {
    std::remove(temp.c_str());
    ADD_FAILURE() << "could not make fixture " << name << " with: " << cmd;
    return path;
  }
  // The recipe is written only after the rename, so a fixture without one is remade on the next
  // run.
  WriteFileBytes(recipe, std::vector<uint8_t>(command.begin(), command.end()));
  return path;
}

std::vector<uint8_t> ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened yields an empty vector.
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::vector<float> ReadRawFloats(const std::string& path) {
  std::vector<uint8_t> bytes = ReadFileBytes(path);
  // Trailing bytes that do not fill a whole float are dropped.
  std::vector<float> out(bytes.size() / 4);
  for (size_t i = 0; i < out.size(); ++i) {
    // Assembled little-endian whatever the host's byte order, then its bits are copied into the
    // float.
    uint32_t v = uint32_t(bytes[4 * i]) | uint32_t(bytes[4 * i + 1]) << 8 |
                 uint32_t(bytes[4 * i + 2]) << 16 | uint32_t(bytes[4 * i + 3]) << 24;
    static_assert(sizeof(float) == 4);
    __builtin_memcpy(&out[i], &v, 4);
  }
  return out;
}

std::string MakeTonesWav(const std::string& name, int rate, int channels, int seconds) {
  std::string tones = " sine 1000";
  // Channel 1 at 1000 Hz, then 750, 1200, 1650 Hz and so on, 300 + 450 × ch; -R makes sox's output
  // repeatable.
  for (int ch = 1; ch < channels; ++ch) tones += " sine " + std::to_string(300 + 450 * ch);
  return MakeFixture(name, "sox -R -n -r " + std::to_string(rate) + " -c " +
                               std::to_string(channels) + " -b 16 {out} synth " +
                               std::to_string(seconds) + tones + " vol 0.5");
}

std::vector<float> DecodeAll(audiolib::Decoder& decoder, size_t block, size_t maxFrames) {
  const size_t channels = size_t(decoder.format().channels);
  std::vector<float> all, buf(block * channels);
  // Bounded by maxFrames; the check after the loop fails the test when that bound, not the end of
  // the stream, stopped it.
  while (all.size() / channels < maxFrames) {
    size_t got = decoder.read(buf.data(), block);
    if (got == 0) break;
    EXPECT_LE(got, block);
    all.insert(all.end(), buf.begin(), buf.begin() + got * channels);
  }
  EXPECT_LT(all.size() / channels, maxFrames) << "decoder did not end";
  return all;
}

std::vector<float> VorbisOrderToWave(const std::vector<float>& frames, int channels) {
  std::vector<float> wave(frames.size());
  // to[c] is the WAVE position of Vorbis channel c, so each frame's samples are scattered into
  // their new slots.
  const uint8_t* to = audiolib::VorbisToWaveOrder(channels);
  for (size_t f = 0; f < frames.size() / size_t(channels); ++f)
    for (int c = 0; c < channels; ++c) wave[f * channels + to[c]] = frames[f * channels + c];
  return wave;
}

size_t FailingSource::readAt(int64_t offset, void* buffer, size_t n) {
  // After fail() any offset gives 0, while size() still reports the full length.
  if (failing_ || offset < 0 || uint64_t(offset) >= bytes_.size()) return 0;
  n = std::min(n, bytes_.size() - size_t(offset));
  std::memcpy(buffer, bytes_.data() + offset, n);
  return n;
}

void ExpectDeadOnceTheSourceFails(audiolib::Decoder& decoder, FailingSource& source) {
  const int64_t length = decoder.lengthFrames();
  ASSERT_GT(length, 0);
  std::vector<float> block(size_t(1024) * size_t(decoder.format().channels));
  int64_t done = 0;
  // At least a third is played through, so the failure strikes mid-stream.
  while (done < length / 3) {
    const size_t n = decoder.read(block.data(), 1024);
    ASSERT_GT(n, 0u) << "at " << done;
    done += int64_t(n);
  }
  source.fail();
  for (size_t n; (n = decoder.read(block.data(), 1024)) > 0;) {
    done += int64_t(n);
    // No more than the stream holds; its length at opening may be an estimate.
    ASSERT_LE(done, length + decoder.format().sampleRate) << "the reads end";
  }
  // Seeks to 0 twice, to the middle, to a third and to the length itself: each must fail and leave
  // reads at 0.
  for (int64_t target : {int64_t(0), length / 2, length / 3, int64_t(0), length}) {
    EXPECT_FALSE(decoder.seek(target)) << "a seek to " << target << " of a dead stream";
    EXPECT_EQ(decoder.read(block.data(), 1024), 0u) << "after a seek to " << target;
  }
}

}  // namespace audiolib_test
