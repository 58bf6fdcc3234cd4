// Tracker modules as the player meets them: file streams of bass.dll (the cross-built
// libopenmpt inside), played to the silent, clock-paced output under Wine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "audio/bass_binding.h"
#include "audiolib/runtime/bass_api.h"
#include "tests/audiolib/module_cases.h"
#include "tests/support/audio_paths.h"
#include "tests/support/wait.h"

namespace bass = audio::bass;
using moduletest::ModuleCase;
using testsupport::WaitUntil;

namespace {

class LibraryEnvironment : public ::testing::Environment {
 public:
  // Runs once before every test in the binary. It finds the library in the program's folder, then
  // initialises output at 44100 Hz on device -1. An init failure fails setup.
  void SetUp() override {
    audiotest::FindBassInAppDir();
    ASSERT_TRUE(bass::Init(-1, 44100, 0, nullptr, nullptr));
  }
};
// Registration happens during static initialisation. Google Test takes ownership of the
// environment.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new LibraryEnvironment);

std::string ModulePath(const std::string& name) {
  return testsupport::BinaryDir() + "\\fixtures\\modules\\" + name;
}

DWORD OpenFile(const std::string& name) {
  // A file stream over the whole file (offset 0, length 0) with no flags. A return of 0 means the
  // open failed.
  return bass::StreamCreateFile(FALSE, ModulePath(name).c_str(), 0, 0, 0);
}

float LoudestBin(DWORD stream) {
  float fft[128] = {};
  // A 256-point FFT fills 128 floats, so success returns 1024 bytes. Any other result gives -1,
  // which never counts as audible.
  if (bass::ChannelGetData(stream, fft, kBassDataFft256) != 1024u) return -1;
  return *std::max_element(fft, fft + 128);
}

class BassModule : public ::testing::TestWithParam<ModuleCase> {};

TEST_P(BassModule, OpensWithItsTrueLengthSoundsSeeksAndEnds) {
  const ModuleCase& c = GetParam();
  DWORD stream = OpenFile(c.file);
  ASSERT_NE(stream, 0u) << "error " << bass::ErrorGetCode();
  const uint64_t length = bass::ChannelGetLength(stream, kBassPosByte);
  // Length and position are in bytes. At 4 bytes a frame, one second must be 176400 bytes.
  EXPECT_EQ(length % 4, 0u) << "whole 16-bit stereo frames";
  EXPECT_NEAR(bass::ChannelBytes2Seconds(stream, length), c.seconds, 0.0005);
  EXPECT_EQ(bass::ChannelSeconds2Bytes(stream, 1.0), 44100u * 4) << "stereo at 44 100 Hz";

  ASSERT_TRUE(bass::ChannelPlay(stream, TRUE));
  EXPECT_TRUE(WaitUntil([&] { return LoudestBin(stream) > 0.001f; })) << "audible";
  EXPECT_EQ(bass::ChannelIsActive(stream), static_cast<DWORD>(kBassPlaying));

  // Half a second before the end: the position shows the new place and runs to the end.
  const uint64_t nearEnd = length - bass::ChannelSeconds2Bytes(stream, 0.5);
  ASSERT_TRUE(bass::ChannelSetPosition(stream, nearEnd, kBassPosByte));
  EXPECT_GE(bass::ChannelGetPosition(stream, kBassPosByte), nearEnd);
  EXPECT_TRUE(WaitUntil([&] { return bass::ChannelIsActive(stream) == kBassStopped; }))
      << "the end is reached";
  EXPECT_EQ(bass::ChannelGetPosition(stream, kBassPosByte), length);
  EXPECT_TRUE(bass::StreamFree(stream));
}

// Test names may only hold letters, digits and underscores, so every other character becomes '_'.
// For example, "mph.xm" becomes "mph_xm".
INSTANTIATE_TEST_SUITE_P(RealModules, BassModule, ::testing::ValuesIn(moduletest::kModules),
                         [](const ::testing::TestParamInfo<ModuleCase>& info) {
                           std::string name = info.param.file;
                           for (char& ch : name)
                             if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

TEST(BassModuleStream, OpensFromMemoryToo) {
  std::ifstream in(ModulePath("mph.xm"), std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(bytes.empty());
  // The memory form passes TRUE, the buffer and its byte count. It must report the same length as
  // the file form of the same module.
  DWORD stream = bass::StreamCreateFile(TRUE, bytes.data(), 0, bytes.size(), 0);
  ASSERT_NE(stream, 0u) << "error " << bass::ErrorGetCode();
  EXPECT_NEAR(bass::ChannelBytes2Seconds(stream, bass::ChannelGetLength(stream, kBassPosByte)),
              97.920, 0.0005);
  EXPECT_TRUE(bass::StreamFree(stream));
}

TEST(BassModuleStream, DamagedFilesAreRefusedOrPlayToACleanEnd) {
  for (const char* name : moduletest::kDamaged) {
    SCOPED_TRACE(name);
    DWORD stream = OpenFile(name);
    // A refused file must fail with the file-format error, not some other error.
    if (stream == 0) {
      EXPECT_EQ(bass::ErrorGetCode(), kBassErrorFileFormat);
      continue;
    }
    const uint64_t length = bass::ChannelGetLength(stream, kBassPosByte);
    ASSERT_TRUE(bass::ChannelPlay(stream, TRUE));
    // 4 × 22050 bytes is half a second of 16-bit stereo at 44100 Hz. Shorter streams play from the
    // start instead.
    const uint64_t nearEnd = length > 4 * 22050 ? length - 4 * 22050 : 0;
    ASSERT_TRUE(bass::ChannelSetPosition(stream, nearEnd, kBassPosByte));
    EXPECT_TRUE(WaitUntil([&] { return bass::ChannelIsActive(stream) == kBassStopped; }));
    EXPECT_TRUE(bass::StreamFree(stream));
  }
  // These files must be refused outright, not opened and played.
  EXPECT_EQ(OpenFile("random.mod"), 0u);
  EXPECT_EQ(OpenFile("truncated_header.it"), 0u);
  EXPECT_EQ(OpenFile("truncated.xmz"), 0u);
  EXPECT_EQ(OpenFile("truncated.itz"), 0u);
}

}  // namespace
