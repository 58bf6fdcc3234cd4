// The public FLAC testbench: every subset file decodes exactly like `flac -d`; the uncommon
// and damaged files play or are refused, never crash, hang or run away with memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "flac_test_support.h"

namespace {

using flactest::Pcm;

std::string FileLabel(const testing::TestParamInfo<std::string>& info) {
  std::string stem = std::filesystem::path(info.param).stem().string();
  std::string label = "f";
  for (char c : stem) label += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return label.substr(0, 40);
}

std::string Name(const std::string& path) { return std::filesystem::path(path).filename(); }

// Reports the first differing sample, so a failure says where decoding went wrong.
void ExpectSameSamples(const Pcm& want, const Pcm& got) {
  ASSERT_EQ(want.channels, got.channels);
  ASSERT_EQ(want.bits, got.bits);
  EXPECT_EQ(want.frames(), got.frames());
  size_t n = std::min(want.samples.size(), got.samples.size());
  auto diff =
      std::mismatch(want.samples.begin(), want.samples.begin() + long(n), got.samples.begin());
  if (diff.first != want.samples.begin() + long(n)) {
    size_t at = size_t(diff.first - want.samples.begin());
    ADD_FAILURE() << "first difference at frame " << at / size_t(want.channels) << " channel "
                  << at % size_t(want.channels) << ": want " << *diff.first << ", got "
                  << *diff.second;
  }
}

TEST(FlacTestbench, IsPresent) {
  if (flactest::TestbenchDir().empty()) GTEST_SKIP() << "FLAC testbench folder not found";
  EXPECT_FALSE(flactest::TestbenchFiles("subset").empty());
}

class SubsetFile : public testing::TestWithParam<std::string> {};

TEST_P(SubsetFile, DecodesExactlyLikeTheReference) {
  const std::string& path = GetParam();
  auto stream = flactest::OpenPath(path);
  ASSERT_TRUE(stream) << Name(path) << " was refused";
  Pcm want;
  ASSERT_TRUE(flactest::ReferenceDecode(path, stream->channels(), stream->bitsPerSample(), &want))
      << "flac -d failed on " << Name(path);
  EXPECT_EQ(stream->lengthFrames(), int64_t(want.frames()));
  Pcm got = flactest::DecodeAll(*stream);
  ExpectSameSamples(want, got);
}

INSTANTIATE_TEST_SUITE_P(Subset, SubsetFile, testing::ValuesIn(flactest::TestbenchFiles("subset")),
                         FileLabel);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(SubsetFile);

// Uncommon and damaged files. Whatever is played must be what `flac -d` makes of the file
// when the reference accepts it too; otherwise playing some or refusing is fine.
class HardFile : public testing::TestWithParam<std::string> {};

TEST_P(HardFile, PlaysExactlyOrRefusesCleanly) {
  const std::string& path = GetParam();
  const size_t fileBytes = flactest::ReadFile(path).size();
  auto stream = flactest::OpenPath(path);
  if (!stream) return;
  EXPECT_GE(stream->channels(), 1);
  EXPECT_LE(stream->channels(), 8);
  EXPECT_GT(stream->sampleRate(), 0);

  // Lossless audio is never smaller than ~1/64 bit per sample: a cap far above that catches
  // a decoder that keeps producing samples from nothing.
  const size_t cap = fileBytes * 512 + 65536;
  Pcm got = flactest::DecodeAll(*stream, 4096, cap);
  EXPECT_LT(got.frames(), cap) << "runaway output";

  Pcm want;
  if (flactest::ReferenceDecode(path, stream->channels(), stream->bitsPerSample(), &want) &&
      want.channels == got.channels && want.bits == got.bits) {
    ExpectSameSamples(want, got);
  }

  // Seeking anywhere must be harmless too.
  for (int64_t target : {int64_t(0), int64_t(got.frames() / 2), int64_t(got.frames()) - 1,
                         int64_t(got.frames()) + 1000}) {
    stream->seek(target);
    std::vector<int32_t> buf(4096 * size_t(stream->channels()));
    stream->readInt32(buf.data(), 4096);
  }
}

std::vector<std::string> HardFiles() {
  auto files = flactest::TestbenchFiles("uncommon");
  auto faulty = flactest::TestbenchFiles("faulty");
  files.insert(files.end(), faulty.begin(), faulty.end());
  return files;
}

INSTANTIATE_TEST_SUITE_P(UncommonAndFaulty, HardFile, testing::ValuesIn(HardFiles()), FileLabel);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(HardFile);

// Which of the hard files must play, and how far. A change here is a change users notice.
struct Expectation {
  const char* prefix;  // file name start: group/number
  bool plays;
};

TEST(FlacTestbench, PlaysTheHardFilesItCan) {
  if (flactest::TestbenchDir().empty()) GTEST_SKIP() << "FLAC testbench folder not found";
  const Expectation table[] = {
      {"uncommon/05", true},  // 32 bits per sample
      {"uncommon/07", true},  // 15 bits per sample
      {"uncommon/08", true},  // block size 65535
      {"uncommon/09", true},  // Rice partition order 15
      {"uncommon/10", true},  // raw frames, no marker or metadata
      {"uncommon/11", true},  // garbage before the first frame
      {"faulty/01", true},    // STREAMINFO block size too small
      {"faulty/02", true},    // STREAMINFO frame size too small
      {"faulty/03", true},    // STREAMINFO depth wrong: frames say theirs
      {"faulty/04", true},    // STREAMINFO channels wrong: the frames have 1
      {"faulty/05", true},    // STREAMINFO total wrong
      {"faulty/06", true},    // no STREAMINFO: frames say everything
      {"faulty/07", true},    // STREAMINFO not first
  };
  for (const auto& e : table) {
    std::string group = std::string(e.prefix).substr(0, std::string(e.prefix).find('/'));
    std::string number = std::string(e.prefix).substr(group.size() + 1);
    std::string path;
    for (const auto& f : flactest::TestbenchFiles(group)) {
      if (Name(f).rfind(number + " ", 0) == 0) path = f;
    }
    if (path.empty()) continue;  // large files are left out of some copies
    auto stream = flactest::OpenPath(path);
    EXPECT_EQ(bool(stream), e.plays) << e.prefix;
    if (!stream) continue;
    Pcm got = flactest::DecodeAll(*stream);
    EXPECT_GT(got.frames(), 0u) << e.prefix;
    if (stream->lengthFrames() >= 0) {
      EXPECT_EQ(stream->lengthFrames(), int64_t(got.frames())) << e.prefix;
    }
  }
}

}  // namespace
