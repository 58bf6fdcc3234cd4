// The format add-ons' core, natively under the sanitizers: each format family on files made
// by Debian's encoders and on real files from a public test suite, against the reference
// decoder's output; refusals of other formats, cut and random files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "audiolib/byte_sources.h"
#include "audiolib/ffmpeg/ffmpeg_stream.h"
#include "audiolib/runtime/stereo_pcm.h"
#include "audiolib/wavpack/wavpack_stream.h"
#include "tests/audiolib/decoder_test_support.h"
#include "tests/audiolib/ffmpeg/addon_cases.h"
#include "tests/support/test_paths.h"
#include "tests/support/wait.h"

namespace {

using audiolib::ffmpeg::FfmpegStream;
using audiolib::ffmpeg::FindFamily;
using audiolib_test::DecodeAll;
using formataddons::AddonCase;
using formataddons::kAddonCases;

std::string Fixture(const std::string& name) {
  return testsupport::BinaryDir() + "/fixtures/format_addons/" + name;
}

// The add-on's core for `family`: WavPack's own library for "wv", FFmpeg for the others.
std::unique_ptr<audiolib::Decoder> OpenSource(std::shared_ptr<audiolib::ByteSource> source,
                                              const char* family) {
  if (std::strcmp(family, "wv") == 0) return audiolib::wavpack::OpenWavpackDecoder(source);
  return audiolib::ffmpeg::OpenFfmpegDecoder(source, *FindFamily(family));
}
std::unique_ptr<audiolib::Decoder> OpenBytes(const std::string& bytes, const char* family) {
  return OpenSource(audiolib::CopyMemorySource(bytes.data(), bytes.size()), family);
}

class AddonCore : public testing::TestWithParam<AddonCase> {};

// The largest difference between `n` frames read after a seek and the continuous decode
// from `from` on.
float Distance(const std::vector<float>& part, size_t n, const std::vector<float>& all,
               int64_t from, int channels) {
  float d = 0;
  for (size_t i = 0; i < n * size_t(channels); ++i) {
    d = std::max(d, std::fabs(part[i] - all[size_t(from) * size_t(channels) + i]));
  }
  return d;
}

TEST_P(AddonCore, PlaysItsTrueLengthAndSeeksToTheSample) {
  const AddonCase& c = GetParam();
  std::string file = testsupport::ReadFileBytes(Fixture(c.file));
  ASSERT_FALSE(file.empty()) << c.file;
  std::vector<float> ref = formataddons::ReadReference(Fixture(c.file), c.lossless);
  const int64_t trueLength = formataddons::ReadTrueLength(Fixture(c.file));
  ASSERT_FALSE(ref.empty());
  ASSERT_GT(trueLength, 0);

  if (std::strcmp(c.family, "wv") != 0) {
    auto probe = FfmpegStream::Open(audiolib::CopyMemorySource(file.data(), file.size()),
                                    *FindFamily(c.family));
    ASSERT_TRUE(probe) << c.file;
    EXPECT_STREQ(probe->codecName(), c.codec);
  }
  auto s = OpenBytes(file, c.family);
  ASSERT_TRUE(s) << c.file;
  EXPECT_EQ(s->format().sampleRate, c.rate);
  ASSERT_EQ(s->format().channels, c.channels);
  if (c.exactAtOpen) {
    EXPECT_EQ(s->lengthFrames(), trueLength) << "at opening";
  }

  std::vector<float> got = DecodeAll(*s);
  const int64_t frames = int64_t(got.size()) / c.channels;
  EXPECT_EQ(frames, trueLength) << "every sample is read, and no more";
  EXPECT_EQ(s->lengthFrames(), frames) << "the length is what was read";
  // The reference may decode on into padding the container cuts off.
  const size_t common = std::min(got.size(), ref.size());
  EXPECT_GE(int64_t(ref.size()) / c.channels, frames) << "the reference is short";
  size_t worst = 0;
  for (size_t i = 0; i < common; ++i) {
    if (std::fabs(got[i] - ref[i]) > std::fabs(got[worst] - ref[worst])) worst = i;
  }
  EXPECT_LE(std::fabs(got[worst] - ref[worst]), c.tolerance)
      << "sample " << worst << ": " << got[worst] << " vs " << ref[worst];

  // Seeks on a fresh stream, before its end was ever read (its length may still be the
  // container's estimate), land on the sample of the continuous decode.
  auto fresh = OpenBytes(file, c.family);
  ASSERT_TRUE(fresh);
  const int64_t lastSecond = std::max<int64_t>(0, frames - c.rate);
  for (int64_t target :
       {frames / 10, frames * 4 / 10, lastSecond, frames / 2 + 777, int64_t(0), frames - 300}) {
    if (target < 0) continue;
    ASSERT_TRUE(fresh->seek(target)) << target;
    std::vector<float> part(size_t(2048) * c.channels);
    const size_t n = fresh->read(part.data(), 2048);
    EXPECT_EQ(int64_t(n), std::min<int64_t>(2048, frames - target)) << "after a seek to " << target;
    const size_t m = size_t(std::min<int64_t>(int64_t(n), frames - target));
    EXPECT_LE(Distance(part, m, got, target, c.channels), c.seekTolerance)
        << c.file << " after a seek to " << target;
  }
  EXPECT_TRUE(fresh->seek(frames + 1000)) << "past the end: clamped";
  float one[8];
  EXPECT_EQ(fresh->read(one, 1), 0u);
  EXPECT_EQ(fresh->lengthFrames(), frames);
}

// Where the container only estimates the length, the estimate is marked as one at opening,
// and the pass over the file replaces it with the true length long before reading ends;
// where the length is exact at opening it is never marked.
TEST_P(AddonCore, TheLengthPassReplacesTheEstimateWithTheTrueLength) {
  const AddonCase& c = GetParam();
  std::string file = testsupport::ReadFileBytes(Fixture(c.file));
  ASSERT_FALSE(file.empty()) << c.file;
  const int64_t trueLength = formataddons::ReadTrueLength(Fixture(c.file));
  auto s = OpenBytes(file, c.family);
  ASSERT_TRUE(s) << c.file;
  if (c.exactAtOpen) {
    EXPECT_FALSE(s->lengthIsEstimate());
    EXPECT_EQ(s->lengthFrames(), trueLength);
    return;
  }
  // Nothing read: the pass alone finds the length.
  ASSERT_TRUE(testsupport::WaitUntil([&] { return !s->lengthIsEstimate(); })) << c.file;
  EXPECT_EQ(s->lengthFrames(), trueLength) << c.file;
  std::vector<float> got = DecodeAll(*s);
  EXPECT_EQ(int64_t(got.size()) / c.channels, trueLength);
}

// An hour of each format whose container only estimates the length (made by copying a
// minute's packets sixty times): it opens with the estimate, a seek near its end lands on
// the sample a straight decode has there before any pass could have reached it, and the
// pass then gives the hour's true length. Each copy after the first plays as the second
// copy of a two-minute file does (a decoder's delay is dropped only at the very start).
TEST(AddonCoreHour, AnHourOpensWithAnEstimateSeeksExactlyAndGetsItsTrueLength) {
  const std::string dir = testsupport::BinaryDir() + "/fixtures/hour_addons/";
  auto open = [&](const std::string& name, const char* family) {
    return OpenSource(audiolib::OpenFileSource((dir + name).c_str()), family);
  };
  for (const char* family : {"aac", "ac3", "wma"}) {
    SCOPED_TRACE(family);
    const std::string ext = family;
    auto minute = open("minute." + ext, family);
    auto two = open("two." + ext, family);
    ASSERT_TRUE(minute && two);
    const int64_t first = int64_t(DecodeAll(*minute).size());  // mono
    const std::vector<float> ref = DecodeAll(*two);
    const int64_t copy = int64_t(ref.size()) - first;  // each later copy
    ASSERT_GT(first, 0);
    ASSERT_GT(copy, 0);

    auto hour = open("hour." + ext, family);
    ASSERT_TRUE(hour);
    ASSERT_EQ(hour->format().channels, 1);
    EXPECT_TRUE(hour->lengthIsEstimate()) << "an hour's pass cannot be done at opening";
    const int64_t into = copy / 3 + 123;
    ASSERT_TRUE(hour->seek(first + 52 * copy + into));
    std::vector<float> part(2048);
    ASSERT_EQ(hour->read(part.data(), 2048), 2048u);
    float worst = 0;
    for (size_t i = 0; i < part.size(); ++i) {
      worst = std::max(worst, std::fabs(part[i] - ref[size_t(first + into) + i]));
    }
    EXPECT_LE(worst, formataddons::kLossySeek) << "after a seek to minute 53";

    ASSERT_TRUE(testsupport::WaitUntil([&] { return !hour->lengthIsEstimate(); }, 600000));
    EXPECT_EQ(hour->lengthFrames(), first + 59 * copy);
  }
}

// Seeks in every order: ahead of all that was decoded, back behind it, ahead again past it
// from a place jumped to, and to the end. Each lands on the sample of the continuous decode
// (WMA, whose container cannot place a jump, learns where its packets end as it decodes).
TEST_P(AddonCore, SeeksBackAndForthLandOnTheContinuousDecode) {
  const AddonCase& c = GetParam();
  std::string file = testsupport::ReadFileBytes(Fixture(c.file));
  ASSERT_FALSE(file.empty()) << c.file;
  auto whole = OpenBytes(file, c.family);
  ASSERT_TRUE(whole);
  const std::vector<float> all = DecodeAll(*whole);
  const int64_t frames = int64_t(all.size()) / c.channels;
  auto s = OpenBytes(file, c.family);
  ASSERT_TRUE(s);
  for (double at : {0.3, 0.1, 0.6, 0.45, 0.05, 0.9, 0.0, 0.7}) {
    const int64_t target = int64_t(double(frames) * at);
    ASSERT_TRUE(s->seek(target)) << target;
    std::vector<float> part(size_t(1024) * c.channels);
    const size_t n = s->read(part.data(), 1024);
    ASSERT_EQ(int64_t(n), std::min<int64_t>(1024, frames - target)) << "after a seek to " << target;
    EXPECT_LE(Distance(part, n, all, target, c.channels), c.seekTolerance)
        << c.file << " after a seek to " << target;
  }
  // Read on to the end: the length is what the continuous decode read.
  ASSERT_TRUE(s->seek(frames - 100));
  EXPECT_EQ(DecodeAll(*s).size(), size_t(100) * c.channels);
  EXPECT_EQ(s->lengthFrames(), frames);
}

TEST_P(AddonCore, OtherAddonsRefuseTheFileAndDamageEndsCleanly) {
  const AddonCase& c = GetParam();
  std::string file = testsupport::ReadFileBytes(Fixture(c.file));
  ASSERT_FALSE(file.empty());
  for (const char* other : {"aac", "alac", "ac3", "ape", "mpc", "tta", "wma", "wv"}) {
    if (std::strcmp(other, c.family) != 0) {
      EXPECT_FALSE(OpenBytes(file, other)) << other << " took " << c.file;
    }
  }
  // Cut short: either refused, or it plays what is there and ends; seeking stays safe.
  for (size_t keep : {size_t(64), file.size() / 3, file.size() - 1}) {
    auto s = OpenBytes(file.substr(0, keep), c.family);
    if (!s) continue;
    std::vector<float> all = DecodeAll(*s);
    for (float v : all) ASSERT_TRUE(v >= -1.0f && v <= 1.0f);
    EXPECT_TRUE(s->seek(s->lengthFrames() / 2));
    DecodeAll(*s);
  }
  // The header kept, the rest overwritten with noise.
  std::mt19937 random(13);
  std::string noisy = file;
  for (size_t i = std::min<size_t>(2048, noisy.size()); i < noisy.size(); ++i) {
    noisy[i] = char(random());
  }
  if (auto s = OpenBytes(noisy, c.family)) {
    for (float v : DecodeAll(*s)) ASSERT_TRUE(v >= -1.0f && v <= 1.0f);
  }
}

// A file that becomes unreadable while it plays (a drive pulled, a file cut short by
// another program): the stream is dead, and nothing reaches the codec library with
// nothing to work on.
TEST_P(AddonCore, AStreamWhoseSourceFailsIsDead) {
  const AddonCase& c = GetParam();
  auto source =
      std::make_shared<audiolib_test::FailingSource>(testsupport::ReadFileBytes(Fixture(c.file)));
  auto s = OpenSource(source, c.family);
  ASSERT_TRUE(s) << c.file;
  audiolib_test::ExpectDeadOnceTheSourceFails(*s, *source);
}

INSTANTIATE_TEST_SUITE_P(EveryFile, AddonCore, testing::ValuesIn(kAddonCases),
                         formataddons::CaseName);

// Where each speaker of a layout that is not the usual one of its count ends up: the decoder
// names the speakers by the channel mask, and the fold-down to stereo follows it.
class AddonLayout : public testing::TestWithParam<formataddons::LayoutCase> {};

TEST_P(AddonLayout, EachSpeakersToneIsFoldedToItsSide) {
  const formataddons::LayoutCase& c = GetParam();
  std::string file = testsupport::ReadFileBytes(Fixture(c.file));
  ASSERT_FALSE(file.empty()) << c.file;
  auto s = OpenBytes(file, c.family);
  ASSERT_TRUE(s) << c.file;
  ASSERT_EQ(s->format().channels, c.channels);
  EXPECT_EQ(s->format().channelMask, c.mask);
  // One second from the middle, folded as the library folds it.
  const int rate = s->format().sampleRate;
  ASSERT_TRUE(s->seek(rate));
  std::vector<float> pcm(size_t(rate) * size_t(c.channels));
  ASSERT_EQ(s->read(pcm.data(), size_t(rate)), size_t(rate));
  const audiolib::StereoFold fold = audiolib::StereoFoldFor(c.channels, s->format().channelMask);
  std::vector<float> left(static_cast<size_t>(rate)), right(static_cast<size_t>(rate));
  for (size_t i = 0; i < size_t(rate); ++i) {
    for (int ch = 0; ch < c.channels; ++ch) {
      left[i] += fold.left[ch] * pcm[i * size_t(c.channels) + size_t(ch)];
      right[i] += fold.right[ch] * pcm[i * size_t(c.channels) + size_t(ch)];
    }
  }
  formataddons::ExpectTonesWhereTheirSpeakersAre(c, left, right, rate);
}

INSTANTIATE_TEST_SUITE_P(EveryLayout, AddonLayout, testing::ValuesIn(formataddons::kLayoutCases),
                         formataddons::LayoutName);

TEST(AddonCoreRefusal, ForeignAndRandomBytesAreRefusedByEveryFamily) {
  std::string wav = testsupport::ReadFileBytes(Fixture("tone.wav"));
  ASSERT_FALSE(wav.empty());
  std::mt19937 random(7);
  std::string noise(200000, '\0');
  for (char& ch : noise) ch = char(random());
  for (const char* family : {"aac", "alac", "ac3", "ape", "mpc", "tta", "wma", "wv"}) {
    EXPECT_FALSE(OpenBytes(wav, family)) << family;
    EXPECT_FALSE(OpenBytes(noise, family)) << family;
    EXPECT_FALSE(OpenBytes(std::string(), family)) << family;
  }
}

}  // namespace
