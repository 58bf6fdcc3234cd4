// MPEG audio decoded through the system codec (Wine's here) and the shared frame index:
// the samples line up with the source the encoder was given, the length is exact when the
// encoder recorded its delay and padding, and a seek lands on the right sample.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "audiolib/mpeg_decoder.h"
#include "audiolib/runtime/acm_mpeg_frames.h"
#include "audiolib/runtime/file_source.h"
#include "audiolib/wav_decoder.h"
#include "tests/support/audio_paths.h"
#include "tests/support/test_paths.h"

namespace audiolib {
namespace {

std::unique_ptr<Decoder> Open(const std::string& name, DecoderOpener opener) {
  auto source = FileSource::Open(audiotest::Fixture(name).c_str(), 0, 0);
  return source ? opener(source) : nullptr;
}

// The left channel of everything the decoder gives, read in uneven blocks.
std::vector<float> LeftChannel(Decoder& decoder) {
  std::vector<float> left, block(1000 * decoder.format().channels);
  for (size_t n; (n = decoder.read(block.data(), 777 + left.size() % 5)) > 0;) {
    for (size_t i = 0; i < n; ++i) left.push_back(block[i * decoder.format().channels]);
    if (left.size() > 10'000'000) break;
  }
  return left;
}

// Normalised correlation of a[i] with b[i + lag] over a's first `span` samples from `from`.
double Correlation(const std::vector<float>& a, const std::vector<float>& b, size_t from,
                   size_t span, int lag) {
  double ab = 0, aa = 0, bb = 0;
  for (size_t i = from; i < from + span; ++i) {
    long j = static_cast<long>(i) + lag;
    if (i >= a.size() || j < 0 || j >= static_cast<long>(b.size())) continue;
    ab += a[i] * b[j];
    aa += a[i] * a[i];
    bb += b[j] * b[j];
  }
  return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0;
}

// The lag (in samples) at which `decoded` best matches `source`.
int BestLag(const std::vector<float>& source, const std::vector<float>& decoded, int range) {
  int best = 0;
  double bestValue = -2;
  for (int lag = -range; lag <= range; ++lag) {
    double c = Correlation(source, decoded, 10000, 20000, lag);
    if (c > bestValue) {
      bestValue = c;
      best = lag;
    }
  }
  return best;
}

class AcmMpeg : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { SetMpegFrameDecoderFactory(&OpenAcmMpegFrames); }
};

TEST_F(AcmMpeg, Layer3WithLameTagIsExactInLengthAndPlace) {
  auto reference = Open("sweep.wav", &OpenWavDecoder);
  auto mp3 = Open("sweep.mp3", &OpenMpegDecoder);
  ASSERT_TRUE(reference && mp3);
  EXPECT_EQ(mp3->lengthFrames(), reference->lengthFrames());
  std::vector<float> source = LeftChannel(*reference), decoded = LeftChannel(*mp3);
  EXPECT_EQ(decoded.size(), source.size());
  int lag = BestLag(source, decoded, 1500);
  EXPECT_EQ(lag, 0) << "decoded audio is shifted by " << lag << " samples";
  EXPECT_GT(Correlation(source, decoded, 10000, 60000, lag), 0.95);

  // A seek lands on the same sample as a straight read.
  ASSERT_TRUE(mp3->seek(50000));
  std::vector<float> block(4000 * 2), afterSeek;
  size_t n = mp3->read(block.data(), 4000);
  for (size_t i = 0; i < n; ++i) afterSeek.push_back(block[i * 2]);
  ASSERT_EQ(n, 4000u);
  std::vector<float> straight(decoded.begin() + 50000, decoded.begin() + 54000);
  EXPECT_GT(Correlation(straight, afterSeek, 1000, 3000, 0), 0.99);
}

TEST_F(AcmMpeg, Layer2IsWithinOneFrameOfItsSource) {
  auto reference = Open("sweep.wav", &OpenWavDecoder);
  auto mp2 = Open("sweep.mp2", &OpenMpegDecoder);
  ASSERT_TRUE(reference && mp2);
  EXPECT_NEAR(static_cast<double>(mp2->lengthFrames()), reference->lengthFrames(), 1152);
  std::vector<float> source = LeftChannel(*reference), decoded = LeftChannel(*mp2);
  int lag = BestLag(source, decoded, 1500);
  EXPECT_LE(std::abs(lag), 1152) << "decoded audio is shifted by " << lag << " samples";
  EXPECT_GT(Correlation(source, decoded, 10000, 60000, lag), 0.95) << "lag " << lag;
}

TEST_F(AcmMpeg, LowRateMonoLayer3Opens) {
  auto mp3 = Open("tone_22k_mono.mp3", &OpenMpegDecoder);
  ASSERT_TRUE(mp3);
  EXPECT_EQ(mp3->format().sampleRate, 22050);
  EXPECT_EQ(mp3->format().channels, 1);
  EXPECT_EQ(mp3->lengthFrames(), 5 * 22050);
  std::vector<float> decoded = LeftChannel(*mp3);
  EXPECT_EQ(decoded.size(), 5u * 22050);
  float peak = 0;
  for (float v : decoded) peak = std::max(peak, std::fabs(v));
  EXPECT_NEAR(peak, 0.8f, 0.1f);
}

// Mono, stereo and mono again in one stream, as joined files and some encoders make: every
// frame plays, in its place, and the mono parts come out on both channels.
TEST_F(AcmMpeg, ChannelModeChangesKeepEveryFrame) {
  auto mp3 = Open("mode_change.mp3", &OpenMpegDecoder);
  auto monoPart = Open("mode_mono.mp3", &OpenMpegDecoder);
  auto stereoPart = Open("mode_stereo.mp3", &OpenMpegDecoder);
  ASSERT_TRUE(mp3 && monoPart && stereoPart);
  const int64_t monoLength = monoPart->lengthFrames(), stereoLength = stereoPart->lengthFrames();
  EXPECT_EQ(mp3->format().channels, 2);
  EXPECT_EQ(mp3->lengthFrames(), 2 * monoLength + stereoLength);

  std::vector<float> all, block(3000 * 2);
  for (size_t n; (n = mp3->read(block.data(), 3000)) > 0;)
    all.insert(all.end(), block.begin(), block.begin() + n * 2);
  ASSERT_EQ(int64_t(all.size()), 2 * mp3->lengthFrames());
  auto channel = [&](int64_t from, int64_t count, int c) {
    std::vector<float> v;
    for (int64_t i = from; i < from + count; ++i) v.push_back(all[size_t(2 * i + c)]);
    return v;
  };
  const std::vector<float> mono = LeftChannel(*monoPart), stereo = LeftChannel(*stereoPart);
  // Each part decodes as it does alone, sample for sample in place (away from the joins,
  // where the codec restarts).
  struct Part {
    int64_t start;
    const std::vector<float>* alone;
  } parts[] = {{0, &mono}, {monoLength, &stereo}, {monoLength + stereoLength, &mono}};
  for (const Part& p : parts) {
    SCOPED_TRACE(p.start);
    const std::vector<float> left = channel(p.start, int64_t(p.alone->size()), 0);
    EXPECT_EQ(BestLag(*p.alone, left, 1500), 0);
    EXPECT_GT(Correlation(*p.alone, left, 10000, 60000, 0), 0.99);
  }
  // Away from the joins: the decoder's filters overlap the frames on either side of one, as
  // they overlap any two frames.
  const int64_t overlap = 2 * 1152, lastMono = monoLength + stereoLength + overlap;
  EXPECT_EQ(channel(0, monoLength - overlap, 0), channel(0, monoLength - overlap, 1));
  EXPECT_EQ(channel(lastMono, monoLength - overlap, 0), channel(lastMono, monoLength - overlap, 1));
}

// The conformance stream for mode changes (see tests/audiolib/data/ORIGIN.md): 10 mono frames,
// 100 stereo, 18 mono. Every frame plays (none is left silent), the mono ones on both sides.
TEST_F(AcmMpeg, ConformanceStreamPlaysEveryFrame) {
  const std::string path = testsupport::SourceDir() + "\\tests\\audiolib\\data\\l3-he_mode.bit";
  auto source = FileSource::Open(path.c_str(), 0, 0);
  ASSERT_TRUE(source);
  auto mp3 = OpenMpegDecoder(source);
  ASSERT_TRUE(mp3);
  EXPECT_EQ(mp3->format().channels, 2);
  ASSERT_EQ(mp3->lengthFrames(), 128 * 1152);
  std::vector<float> all, block(3000 * 2);
  for (size_t n; (n = mp3->read(block.data(), 3000)) > 0;)
    all.insert(all.end(), block.begin(), block.begin() + n * 2);
  ASSERT_EQ(all.size(), size_t(2 * 128 * 1152));
  for (size_t frame = 1; frame + 1 < 128; ++frame) {
    SCOPED_TRACE(frame);
    double energy = 0;
    bool sidesEqual = true;
    for (size_t i = frame * 1152; i < (frame + 1) * 1152; ++i) {
      energy += double(all[2 * i]) * all[2 * i] + double(all[2 * i + 1]) * all[2 * i + 1];
      sidesEqual = sidesEqual && all[2 * i] == all[2 * i + 1];
    }
    EXPECT_GT(std::sqrt(energy / 2304), 0.005) << "a frame left silent";
    // Away from the joins (the decoder's lag spills a frame's end into the next).
    if (frame < 9 || frame > 110) {
      EXPECT_TRUE(sidesEqual);
    }
  }
}

// Seeks in the conformance stream, into each part and across the joins' neighbourhood, land on
// the samples of the straight decode.
TEST_F(AcmMpeg, ConformanceStreamSeeksLandOnTheStraightDecode) {
  const std::string path = testsupport::SourceDir() + "\\tests\\audiolib\\data\\l3-he_mode.bit";
  auto source = FileSource::Open(path.c_str(), 0, 0);
  ASSERT_TRUE(source);
  auto mp3 = OpenMpegDecoder(source);
  ASSERT_TRUE(mp3);
  std::vector<float> all, block(3000 * 2);
  for (size_t n; (n = mp3->read(block.data(), 3000)) > 0;)
    all.insert(all.end(), block.begin(), block.begin() + n * 2);
  const int64_t frames = int64_t(all.size()) / 2;
  ASSERT_EQ(frames, 128 * 1152);
  for (int64_t target : {frames / 10, frames * 4 / 10, frames - 44100, int64_t(9 * 1152 + 100),
                         int64_t(110 * 1152 - 500)}) {
    SCOPED_TRACE(target);
    ASSERT_TRUE(mp3->seek(target));
    std::vector<float> part(2048 * 2);
    ASSERT_EQ(mp3->read(part.data(), 2048), 2048u);
    float worst = 0;
    for (size_t i = 0; i < part.size(); ++i) {
      worst = std::max(worst, std::fabs(part[i] - all[size_t(target) * 2 + i]));
    }
    EXPECT_LE(worst, 1e-4f);
  }
}

// The same stream against a decoder that keeps its filter state across the changes (the
// reference, made by make_fixtures.sh): around the two joins the error is of the order of the
// rest of the stream's, not a transient of a codec restarted cold. The left channel: the
// reference's right one starts the stereo part from a silent filter, not from the mono signal.
TEST_F(AcmMpeg, ConformanceStreamJoinsMatchAContinuousDecode) {
  const std::string path = testsupport::SourceDir() + "\\tests\\audiolib\\data\\l3-he_mode.bit";
  auto source = FileSource::Open(path.c_str(), 0, 0);
  ASSERT_TRUE(source);
  auto mp3 = OpenMpegDecoder(source);
  ASSERT_TRUE(mp3);
  const std::string raw = testsupport::ReadFileBytes(audiotest::Fixture("he_mode.f32"));
  std::vector<float> reference(raw.size() / sizeof(float));
  std::memcpy(reference.data(), raw.data(), reference.size() * sizeof(float));
  std::vector<float> all, block(3000 * 2);
  for (size_t n; (n = mp3->read(block.data(), 3000)) > 0;)
    all.insert(all.end(), block.begin(), block.begin() + n * 2);
  ASSERT_EQ(all.size(), reference.size());

  // Root-mean-square error of the left channel over half-frame windows. The stream has no
  // encoder tag, and FFmpeg then keeps the decoder's delay at its start, which we trim.
  constexpr size_t kWindow = 576, kFrame = 1152, kDelay = 529;
  std::vector<double> error;
  for (size_t w = 0; (w + 1) * kWindow + kDelay <= all.size() / 2; ++w) {
    double sum = 0;
    for (size_t i = w * kWindow; i < (w + 1) * kWindow; ++i) {
      const double d = double(all[2 * i]) - reference[2 * (i + kDelay)];
      sum += d * d;
    }
    error.push_back(std::sqrt(sum / kWindow));
  }
  // Windows within two frames of a join (after 10 frames and after 110), and the rest.
  auto nearJoin = [&](size_t w) {
    for (size_t join : {10 * kFrame, 110 * kFrame}) {
      const size_t at = w * kWindow;
      if (at + 2 * kFrame >= join && at <= join + 2 * kFrame) return true;
    }
    return false;
  };
  double rest = 0, joins = 0;
  for (size_t w = 0; w < error.size(); ++w) {
    double& worst = nearJoin(w) ? joins : rest;
    worst = std::max(worst, error[w]);
  }
  EXPECT_LT(rest, 1e-4) << "the decode is not aligned with the reference";
  EXPECT_LE(joins, 4 * rest) << "the joins' error " << joins << " against " << rest;
}

}  // namespace
}  // namespace audiolib
