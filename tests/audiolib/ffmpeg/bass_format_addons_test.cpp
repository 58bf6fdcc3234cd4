// The format add-ons under Wine: each Plugins\bass_<format>.dll as the library meets it (its
// table, decoding bit for bit against the reference decoder), and its files played through
// bass.dll as the player plays them, on the clock-paced silent output.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "audio/bass_binding.h"
#include "audiolib/plugin_abi.h"
#include "audiolib/runtime/bass_api.h"
#include "audiolib/runtime/stereo_pcm.h"
#include "tests/audiolib/ffmpeg/addon_cases.h"
#include "tests/audiolib/plugin_memory_source.h"
#include "tests/support/audio_paths.h"
#include "tests/support/wait.h"

namespace bass = audio::bass;
using formataddons::AddonCase;
using formataddons::kAddonCases;

namespace {

const char* const kAddons[] = {"bass_ape.dll", "bass_aac.dll", "bass_ac3.dll", "bass_alac.dll",
                               "bass_mpc.dll", "bass_tta.dll", "bass_wma.dll", "bass_wv.dll"};

std::string Fixture(const std::string& name) {
  return testsupport::BinaryDir() + "\\fixtures\\format_addons\\" + name;
}
std::string AddonPath(const std::string& dll) { return audiotest::AppDir() + "\\Plugins\\" + dll; }

class LibraryEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    audiotest::FindBassInAppDir();
    ASSERT_TRUE(bass::Init(-1, 44100, 0, nullptr, nullptr));
    // As the player loads them: by full path, each result on its own.
    for (const char* dll : kAddons) {
      EXPECT_NE(bass::PluginLoad(AddonPath(dll).c_str(), 0), 0u) << dll;
    }
  }
  void TearDown() override { bass::Free(); }
};
const auto* const environment = testing::AddGlobalTestEnvironment(new LibraryEnvironment);

double Now() {
  LARGE_INTEGER t, f;
  QueryPerformanceCounter(&t);
  QueryPerformanceFrequency(&f);
  return double(t.QuadPart) / double(f.QuadPart);
}

double SecondsHeard(DWORD stream) {
  return bass::ChannelBytes2Seconds(stream, bass::ChannelGetPosition(stream, kBassPosByte));
}

bool WaitUntilStopped(DWORD stream) {
  return testsupport::WaitUntil([&] { return bass::ChannelIsActive(stream) == kBassStopped; });
}

int PeakBin(const float* fft) { return int(std::max_element(fft, fft + 128) - fft); }

// --- The add-on DLLs themselves -------------------------------------------------------

using addontest::Bytes;
using addontest::ReadAt;
using addontest::SizeOf;

class AddonDll {
 public:
  explicit AddonDll(const std::string& family) {
    module_ = LoadLibraryA(AddonPath("bass_" + family + ".dll").c_str());
    if (module_ == nullptr) return;
    auto entry = reinterpret_cast<LyrafenAudioPluginEntry>(
        reinterpret_cast<void*>(GetProcAddress(module_, LYRAFEN_PLUGIN_ENTRY_NAME)));
    table_ = entry != nullptr ? entry() : nullptr;
  }
  ~AddonDll() {
    if (module_ != nullptr) FreeLibrary(module_);
  }
  const LyrafenAudioPluginTable* table() const { return table_; }

 private:
  HMODULE module_ = nullptr;
  const LyrafenAudioPluginTable* table_ = nullptr;
};

class FormatAddonDll : public testing::TestWithParam<AddonCase> {};

TEST_P(FormatAddonDll, DecodesLikeTheReferenceAndRefusesOtherFormats) {
  const AddonCase& c = GetParam();
  AddonDll dll(c.family);
  const LyrafenAudioPluginTable* t = dll.table();
  ASSERT_TRUE(t) << "Plugins\\bass_" << c.family << ".dll";
  EXPECT_EQ(t->abi, uint32_t(LYRAFEN_PLUGIN_ABI));

  Bytes file{testsupport::ReadFileBytes(Fixture(c.file))};
  ASSERT_FALSE(file.data.empty());
  std::vector<float> ref = formataddons::ReadReference(Fixture(c.file), c.lossless);
  ASSERT_FALSE(ref.empty()) << "no reference decode beside " << c.file;
  const int64_t trueLength = formataddons::ReadTrueLength(Fixture(c.file));
  ASSERT_GT(trueLength, 0);
  LyrafenPluginSource source = {&file, &SizeOf, &ReadAt};
  LyrafenPluginFormat format = {};
  void* d = t->open(&source, &format);
  ASSERT_TRUE(d);
  EXPECT_EQ(format.sampleRate, c.rate);
  ASSERT_EQ(format.channels, c.channels);
  if (c.exactAtOpen) {
    EXPECT_EQ(format.lengthFrames, trueLength);
  }
  // The length the add-on tells once it is final: the true one, whether it was exact at
  // opening or the pass over the file found it.
  ASSERT_NE(t->length, nullptr);
  int64_t told = -1;
  ASSERT_TRUE(testsupport::WaitUntil([&] { return t->length(d, &told) == 1; })) << c.file;
  EXPECT_EQ(told, trueLength);
  std::vector<float> got(size_t(std::max(format.lengthFrames, trueLength) + 4096) * c.channels);
  size_t frames = 0, n;
  while (frames + 1024 <= got.size() / c.channels &&
         (n = t->read(d, got.data() + frames * c.channels, 1024)) > 0) {
    frames += n;
  }
  EXPECT_EQ(int64_t(frames), trueLength);
  // Bit for bit where the format is lossless; lossy ones as FFmpeg decodes them natively,
  // within the case's tolerance. The reference may decode on into padding the container
  // cuts off; it never holds less than the stream.
  EXPECT_GE(int64_t(ref.size()) / c.channels, int64_t(frames)) << "the reference is short";
  const size_t common = std::min(frames * c.channels, ref.size());
  for (size_t i = 0; i < common; ++i) {
    ASSERT_NEAR(got[i], ref[i], c.tolerance) << "sample " << i;
  }
  t->close(d);

  // A seek on a fresh stream lands on the sample of the continuous decode; so does one back
  // behind what was decoded.
  d = t->open(&source, &format);
  ASSERT_TRUE(d);
  const int64_t lastSecond = std::max<int64_t>(0, int64_t(frames) - c.rate);
  for (int64_t target :
       {int64_t(frames) / 10, int64_t(frames) * 4 / 10, lastSecond, int64_t(frames) / 2 + 777}) {
    ASSERT_EQ(t->seek(d, target), 1) << target;
    std::vector<float> part(size_t(1024) * c.channels);
    const size_t m = t->read(d, part.data(), 1024);
    ASSERT_EQ(int64_t(m), std::min<int64_t>(1024, int64_t(frames) - target)) << target;
    float worst = 0;
    for (size_t i = 0; i < m * c.channels; ++i) {
      worst = std::max(worst, std::fabs(part[i] - got[size_t(target) * c.channels + i]));
    }
    EXPECT_LE(worst, std::max(c.seekTolerance, c.tolerance)) << "after a seek to " << target;
  }
  t->close(d);

  // A foreign format is not this add-on's.
  Bytes wav{testsupport::ReadFileBytes(Fixture("tone.wav"))};
  LyrafenPluginSource foreign = {&wav, &SizeOf, &ReadAt};
  EXPECT_EQ(t->open(&foreign, &format), nullptr);
}

TEST_P(FormatAddonDll, AStreamWhoseSourceFailsIsDead) {
  const AddonCase& c = GetParam();
  AddonDll dll(c.family);
  ASSERT_TRUE(dll.table());
  Bytes file{testsupport::ReadFileBytes(Fixture(c.file))};
  ASSERT_FALSE(file.data.empty());
  addontest::ExpectDeadOnceTheSourceFails(dll.table(), &file);
}

INSTANTIATE_TEST_SUITE_P(EveryFile, FormatAddonDll, testing::ValuesIn(kAddonCases),
                         formataddons::CaseName);

// A layout that is not the usual one of its count crosses the add-on boundary with its
// channel mask, and the library's fold-down puts each speaker's tone on its side.
class FormatAddonLayout : public testing::TestWithParam<formataddons::LayoutCase> {};

TEST_P(FormatAddonLayout, TheChannelMaskCrossesTheTableAndFoldsEachSpeakerToItsSide) {
  const formataddons::LayoutCase& c = GetParam();
  AddonDll dll(c.family);
  const LyrafenAudioPluginTable* t = dll.table();
  ASSERT_TRUE(t);
  Bytes file{testsupport::ReadFileBytes(Fixture(c.file))};
  ASSERT_FALSE(file.data.empty());
  LyrafenPluginSource source = {&file, &SizeOf, &ReadAt};
  LyrafenPluginFormat format = {};
  void* d = t->open(&source, &format);
  ASSERT_TRUE(d);
  ASSERT_EQ(format.channels, c.channels);
  EXPECT_EQ(format.channelMask, c.mask);
  const int rate = format.sampleRate;
  std::vector<float> pcm(size_t(rate) * size_t(c.channels));
  ASSERT_EQ(t->seek(d, rate), 1);
  ASSERT_EQ(t->read(d, pcm.data(), size_t(rate)), size_t(rate));
  t->close(d);
  std::vector<int16_t> stereo(size_t(rate) * 2);
  audiolib::ToStereo16(pcm.data(), c.channels, size_t(rate), 1.0f, stereo.data(),
                       format.channelMask);
  std::vector<float> left(static_cast<size_t>(rate)), right(static_cast<size_t>(rate));
  for (size_t i = 0; i < size_t(rate); ++i) {
    left[i] = stereo[2 * i] / 32768.0f;
    right[i] = stereo[2 * i + 1] / 32768.0f;
  }
  formataddons::ExpectTonesWhereTheirSpeakersAre(c, left, right, rate);
}

INSTANTIATE_TEST_SUITE_P(EveryLayout, FormatAddonLayout,
                         testing::ValuesIn(formataddons::kLayoutCases), formataddons::LayoutName);

// --- Played through bass.dll ------------------------------------------------------------

class FormatAddonStream : public testing::TestWithParam<AddonCase> {};

TEST_P(FormatAddonStream, OpensPlaysShowsTheToneSeeksAndEnds) {
  const AddonCase& c = GetParam();
  DWORD stream = bass::StreamCreateFile(FALSE, Fixture(c.file).c_str(), 0, 0, 0);
  ASSERT_NE(stream, 0u) << "error " << bass::ErrorGetCode();
  const uint64_t trueLength = uint64_t(formataddons::ReadTrueLength(Fixture(c.file))) * 4;
  if (c.exactAtOpen) {
    EXPECT_EQ(bass::ChannelGetLength(stream, kBassPosByte), trueLength);
  }
  EXPECT_EQ(bass::ChannelSeconds2Bytes(stream, 1.0), uint64_t(c.rate) * 4);
  const double seconds = bass::ChannelBytes2Seconds(stream, trueLength);

  ASSERT_TRUE(bass::ChannelPlay(stream, TRUE));
  if (seconds > 2.0) {
    // A second of play shows as a second of position, paced by the clock.
    const double start = Now();
    ASSERT_TRUE(testsupport::WaitUntil([&] { return SecondsHeard(stream) >= 1.0; }))
        << "heard " << SecondsHeard(stream) << " s";
    EXPECT_GE(Now() - start + 0.06, SecondsHeard(stream)) << "faster than the clock";
  }
  if (seconds > 2.0 && c.toneHz > 0) {
    float fft[128];
    ASSERT_EQ(bass::ChannelGetData(stream, fft, kBassDataFft256), 1024u);
    EXPECT_EQ(PeakBin(fft), int(c.toneHz * 256.0 / c.rate + 0.5)) << c.file;
    EXPECT_GT(fft[PeakBin(fft)], 0.05f);  // 5.1 folds down to a quieter stereo
  }

  // A jump to just before the end shows there at once and plays to the end.
  const uint64_t nearEnd = bass::ChannelSeconds2Bytes(stream, std::max(0.0, seconds - 0.3));
  ASSERT_TRUE(bass::ChannelSetPosition(stream, nearEnd, kBassPosByte));
  EXPECT_NEAR(double(bass::ChannelGetPosition(stream, kBassPosByte)), double(nearEnd),
              0.05 * c.rate * 4);
  EXPECT_TRUE(WaitUntilStopped(stream)) << "the end is reached";
  // Where the format only estimated it, the length is settled there: what was played.
  EXPECT_EQ(bass::ChannelGetLength(stream, kBassPosByte), trueLength);
  EXPECT_EQ(bass::ChannelGetPosition(stream, kBassPosByte), trueLength);
  EXPECT_TRUE(bass::StreamFree(stream));
}

INSTANTIATE_TEST_SUITE_P(EveryFile, FormatAddonStream, testing::ValuesIn(kAddonCases),
                         formataddons::CaseName);

TEST(FormatAddonStream, CutAndRandomFilesAreRefusedOrEndCleanly) {
  std::mt19937 random(29);
  std::string noise(100000, '\0');
  for (char& ch : noise) ch = char(random());
  EXPECT_EQ(bass::StreamCreateFile(TRUE, noise.data(), 0, noise.size(), 0), 0u);
  for (const AddonCase& c : kAddonCases) {
    std::string file = testsupport::ReadFileBytes(Fixture(c.file));
    for (size_t keep : {size_t(200), file.size() / 2}) {
      DWORD stream = bass::StreamCreateFile(TRUE, file.data(), 0, keep, 0);
      if (stream == 0) continue;
      // What is there plays to its end: a jump close to it, then the end comes.
      const uint64_t length = bass::ChannelGetLength(stream, kBassPosByte);
      ASSERT_TRUE(bass::ChannelPlay(stream, TRUE)) << c.file;
      uint64_t nearEnd = length > 8000 ? length - 8000 : 0;
      bass::ChannelSetPosition(stream, nearEnd, kBassPosByte);
      EXPECT_TRUE(WaitUntilStopped(stream)) << c.file << " cut to " << keep;
      EXPECT_TRUE(bass::StreamFree(stream));
    }
  }
}

}  // namespace
