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
  ASSERT_FALSE(flactest::TestbenchDir().empty())
      << "the FLAC testbench is not at " << flactest::ExpectedTestbenchDir();
  EXPECT_FALSE(flactest::TestbenchFiles("subset").empty());
}

class SubsetFile : public testing::TestWithParam<std::string> {};

TEST_P(SubsetFile, DecodesExactlyLikeTheReference) {
  const std::string& path = GetParam();
  auto stream = flactest::OpenPath(path);
  ASSERT_TRUE(stream) << Name(path) << " was refused";
  Pcm want;
  ASSERT_TRUE(
      flactest::ReferenceDecode(path, stream->format().channels, stream->bitsPerSample(), &want))
      << "flac -d failed on " << Name(path);
  EXPECT_EQ(stream->lengthFrames(), int64_t(want.frames()));
  Pcm got = flactest::DecodeAll(*stream);
  ExpectSameSamples(want, got);
}

// With no testbench there is no instance, and that is a failure of its own.
INSTANTIATE_TEST_SUITE_P(Subset, SubsetFile, testing::ValuesIn(flactest::TestbenchFiles("subset")),
                         FileLabel);

// Which of the uncommon and damaged files must play. A change here is a change users notice.
struct Expectation {
  const char* prefix;  // file name start: group/number
  bool plays;
  bool inEveryCopy = true;
};
const Expectation kHardFiles[] = {
    {"uncommon/01", true},         // the rate changes: played up to the change
    {"uncommon/02", true},         // the channels grow: played up to the change
    {"uncommon/03", true},         // the channels shrink: played up to the change
    {"uncommon/04", true},         // the depth changes: each frame at its own
    {"uncommon/05", true},         // 32 bits per sample
    {"uncommon/06", true, false},  // 768 kHz: left out of some copies for its size
    {"uncommon/07", true},         // 15 bits per sample
    {"uncommon/08", true},         // block size 65535
    {"uncommon/09", true},         // Rice partition order 15
    {"uncommon/10", true},         // raw frames, no marker or metadata
    {"uncommon/11", true},         // garbage before the first frame
    {"faulty/01", true},           // STREAMINFO block size too small
    {"faulty/02", true},           // STREAMINFO frame size too small
    {"faulty/03", true},           // STREAMINFO depth wrong: frames say theirs
    {"faulty/04", true},           // STREAMINFO channels wrong: the frames have 1
    {"faulty/05", true},           // STREAMINFO total wrong
    {"faulty/06", true},           // no STREAMINFO: frames say everything
    {"faulty/07", true},           // STREAMINFO not first
    {"faulty/08", true},           // block size 65536, more than a frame header can say
    {"faulty/09", true},           // block size 1
    {"faulty/10", true},           // damaged Vorbis comment
    {"faulty/11", true},           // metadata block length wrong
};

const Expectation* ExpectationFor(const std::string& path) {
  const std::string group = std::filesystem::path(path).parent_path().filename().string();
  for (const auto& e : kHardFiles) {
    const std::string prefix = e.prefix;
    if (prefix.rfind(group + "/", 0) == 0 &&
        Name(path).rfind(prefix.substr(group.size() + 1) + " ", 0) == 0) {
      return &e;
    }
  }
  return nullptr;
}

// Uncommon and damaged files. Whatever is played must be what `flac -d` makes of the file
// when the reference accepts it too; a file the table says plays must play.
class HardFile : public testing::TestWithParam<std::string> {};

TEST_P(HardFile, PlaysExactlyOrRefusesCleanly) {
  const std::string& path = GetParam();
  const Expectation* expected = ExpectationFor(path);
  ASSERT_TRUE(expected) << Name(path) << " has no line in the table of hard files";
  const size_t fileBytes = flactest::ReadFile(path).size();
  auto stream = flactest::OpenPath(path);
  if (!expected->plays) {
    EXPECT_FALSE(stream) << Name(path) << " was expected to be refused";
    if (!stream) return;
  }
  ASSERT_TRUE(stream) << Name(path) << " was refused";
  EXPECT_GE(stream->format().channels, 1);
  EXPECT_LE(stream->format().channels, 8);
  EXPECT_GT(stream->format().sampleRate, 0);

  // Lossless audio is never smaller than ~1/64 bit per sample: a cap far above that catches
  // a decoder that keeps producing samples from nothing.
  const size_t cap = fileBytes * 512 + 65536;
  Pcm got = flactest::DecodeAll(*stream, 4096, cap);
  EXPECT_LT(got.frames(), cap) << "runaway output";
  EXPECT_GT(got.frames(), 0u);
  if (stream->lengthFrames() >= 0) {
    EXPECT_EQ(stream->lengthFrames(), int64_t(got.frames()));
  }

  Pcm want;
  const bool matchesReference =
      flactest::ReferenceDecode(path, stream->format().channels, stream->bitsPerSample(), &want) &&
      want.channels == got.channels && want.bits == got.bits;
  if (matchesReference) ExpectSameSamples(want, got);

  // A seek lands where it was asked (past the end: at the end) and reads on from there:
  // what the whole decode gave at that place.
  const int64_t frames = int64_t(got.frames());
  const size_t ch = size_t(got.channels);
  for (int64_t target : {frames / 2, int64_t(0), frames - 1, frames + 1000}) {
    SCOPED_TRACE("seek to " + std::to_string(target));
    const int64_t lands = std::min(target, frames);
    ASSERT_TRUE(stream->seek(target));
    EXPECT_EQ(stream->position(), lands);
    std::vector<int32_t> buf(4096 * ch);
    const size_t n = stream->readInt32(buf.data(), 4096);
    ASSERT_EQ(int64_t(n), std::min<int64_t>(4096, frames - lands));
    for (size_t i = 0; i < n * ch; ++i) {
      ASSERT_EQ(buf[i], got.samples[size_t(lands) * ch + i]) << "sample " << i << " after it";
    }
  }
}

std::vector<std::string> HardFiles() {
  auto files = flactest::TestbenchFiles("uncommon");
  auto faulty = flactest::TestbenchFiles("faulty");
  files.insert(files.end(), faulty.begin(), faulty.end());
  return files;
}

INSTANTIATE_TEST_SUITE_P(UncommonAndFaulty, HardFile, testing::ValuesIn(HardFiles()), FileLabel);

TEST(FlacTestbench, HoldsEveryFileTheTableNames) {
  ASSERT_FALSE(flactest::TestbenchDir().empty())
      << "the FLAC testbench is not at " << flactest::ExpectedTestbenchDir();
  const auto files = HardFiles();
  for (const auto& e : kHardFiles) {
    if (!e.inEveryCopy) continue;
    EXPECT_TRUE(std::any_of(files.begin(), files.end(),
                            [&](const std::string& f) { return ExpectationFor(f) == &e; }))
        << e.prefix << " is missing from " << flactest::TestbenchDir();
  }
}

}  // namespace
