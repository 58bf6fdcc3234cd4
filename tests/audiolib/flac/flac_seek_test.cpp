// Seeking lands on the exact sample: after Seek(n) the next samples read are samples n...
// of the reference decoding, whatever the stream's block layout or seek table.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "flac_test_support.h"

namespace {

using flactest::Pcm;

// Seeks to each target in turn (forwards and backwards) and compares a run of samples.
void CheckSeeks(const std::string& path, int extraRandomTargets) {
  // Labels every failure below with the file name, since CheckSeeks runs for many files.
  SCOPED_TRACE(std::filesystem::path(path).filename().string());
  auto stream = flactest::OpenPath(path);
  ASSERT_TRUE(stream);
  Pcm want;
  ASSERT_TRUE(
      flactest::ReferenceDecode(path, stream->format().channels, stream->bitsPerSample(), &want));
  const int64_t length = int64_t(want.frames());
  const size_t ch = size_t(want.channels);
  // Guarantees the small fixed targets (1, 1000, 4095–4097) and length - 5000 lie inside the
  // stream.
  ASSERT_GT(length, 10000);

  // The targets straddle the 4096 boundary, hit the first and last frames and the end itself
  // (which reads 0 frames), and alternate direction so both forward and backward seeks run.
  std::vector<int64_t> targets = {length / 2, 0,     1,          4095,   4096, 4097,
                                  length - 1, 16383, length / 3, length, 1000, length - 5000};
  // A fixed seed makes the random targets identical on every run, so a failure is reproducible.
  std::mt19937 rng(1234);
  for (int i = 0; i < extraRandomTargets; ++i) {
    // The distribution is inclusive, so the end position itself can be drawn.
    targets.push_back(std::uniform_int_distribution<int64_t>(0, length)(rng));
  }
  std::vector<int32_t> got(3000 * ch);
  for (int64_t target : targets) {
    SCOPED_TRACE("seek to " + std::to_string(target));
    ASSERT_TRUE(stream->seek(target));
    EXPECT_EQ(stream->position(), target);
    // Near the end fewer frames remain; for example, target length - 1 expects 1 frame and target
    // length expects 0.
    size_t expectFrames = size_t(std::min<int64_t>(3000, length - target));
    size_t n = stream->readInt32(got.data(), 3000);
    ASSERT_EQ(n, expectFrames);
    for (size_t i = 0; i < n * ch; ++i) {
      // The reference is interleaved, so the frame at `target` starts at index target * ch.
      if (got[i] != want.samples[size_t(target) * ch + i]) {
        // FAIL() returns from CheckSeeks at the first mismatch and reports it as a frame offset
        // from the target.
        FAIL() << "differs " << i / ch << " frames after the target";
      }
    }
  }
}

TEST(FlacSeek, LandsOnTheExactSampleInTestbenchFiles) {
  ASSERT_FALSE(flactest::TestbenchDir().empty())
      << "the FLAC testbench is not at " << flactest::ExpectedTestbenchDir();
  // Fixed blocks large and tiny, variable blocks (new and old style), no total, hi-res,
  // surround: each takes a different path to the target frame.
  const char* picks[] = {"01 ", "03 ", "24 ", "25 ", "27 ", "29 ", "41 ", "45 "};
  const auto files = flactest::TestbenchFiles("subset");
  for (const char* p : picks) {
    auto file = std::find_if(files.begin(), files.end(), [&](const std::string& f) {
      // rfind(p, 0) == 0 is a prefix test; the trailing space in each pick keeps "01 " from
      // matching a name that begins "010".
      return std::filesystem::path(f).filename().string().rfind(p, 0) == 0;
    });
    EXPECT_NE(file, files.end()) << "subset file " << p << "is missing";
    // A missing file is reported above but does not stop the remaining picks from being checked.
    if (file != files.end()) CheckSeeks(*file, 20);
  }
}

TEST(FlacSeek, BisectsLongStreamsWithoutSeekTable) {
  // A 60-second file written without a seek table, so reaching a target has to work from the
  // frames alone.
  std::string path = flactest::MakeFlac("long-no-table", 44100, 2, 16, "60 sine 300-2000 sine 440",
                                        "--no-seektable");
  ASSERT_FALSE(path.empty());
  auto stream = flactest::OpenPath(path);
  ASSERT_TRUE(stream);
  // Confirms there really is no seek table; otherwise the test would not exercise seeking without
  // one.
  EXPECT_TRUE(stream->metadata().seekPoints.empty());
  CheckSeeks(path, 30);
}

TEST(FlacSeek, UsesTheSeekTable) {
  std::string path =
      flactest::MakeFlac("long-table", 44100, 1, 16, "40 sine 100-5000", "--seekpoint=1s");
  ASSERT_FALSE(path.empty());
  auto stream = flactest::OpenPath(path);
  ASSERT_TRUE(stream);
  EXPECT_GE(stream->metadata().seekPoints.size(), 30u);
  CheckSeeks(path, 30);
}

TEST(FlacSeek, ClampsTargetsOutsideTheStream) {
  std::string path = flactest::MakeFlac("clamp", 8000, 1, 16, "1 sine 440");
  ASSERT_FALSE(path.empty());
  auto stream = flactest::OpenPath(path);
  ASSERT_TRUE(stream);
  // One second at 8000 Hz is 8000 frames.
  ASSERT_EQ(stream->lengthFrames(), 8000);
  int32_t buf[16];
  // A target far past the end clamps to the end: the seek still succeeds, the position becomes
  // 8000 and nothing is left to read.
  EXPECT_TRUE(stream->seek(1 << 30));
  EXPECT_EQ(stream->position(), 8000);
  EXPECT_EQ(stream->readInt32(buf, 16), 0u);
  // A negative target clamps to frame 0, from which a full 16 frames can be read.
  EXPECT_TRUE(stream->seek(-5));
  EXPECT_EQ(stream->position(), 0);
  EXPECT_EQ(stream->readInt32(buf, 16), 16u);
}

}  // namespace
