// The add-on as the audio library meets it: loaded with LoadLibraryA from the portable
// folder's Plugins\, its table fetched by name, a FLAC file decoded through C calls only.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "audiolib/plugin_abi.h"
#include "tests/audiolib/plugin_memory_source.h"
#include "tests/support/test_paths.h"

namespace {

using addontest::Bytes;
using addontest::ReadAt;
using addontest::SizeOf;

// Each test gets a freshly loaded module and its table; the table pointer comes from inside the
// DLL, so it is only usable between SetUp and TearDown.
class BassFlacDll : public testing::Test {
 protected:
  void SetUp() override {
    std::string dll = testsupport::BuiltAppDir() + "\\Plugins\\bass_flac.dll";
    module_ = LoadLibraryA(dll.c_str());
    ASSERT_TRUE(module_) << "cannot load " << dll;
    // GetProcAddress yields a FARPROC, so it is cast through void* to the entry-point type.
    auto entry = reinterpret_cast<LyrafenAudioPluginEntry>(
        reinterpret_cast<void*>(GetProcAddress(module_, LYRAFEN_PLUGIN_ENTRY_NAME)));
    ASSERT_TRUE(entry);
    table_ = entry();
    ASSERT_TRUE(table_);
  }
  void TearDown() override {
    // A failed ASSERT in SetUp leaves module_ null, so the guard skips FreeLibrary in that case.
    if (module_) FreeLibrary(module_);
  }
  static std::string Fixture(const char* name) {
    return testsupport::BinaryDir() + "\\fixtures\\flac\\" + name;
  }

  HMODULE module_ = nullptr;
  const LyrafenAudioPluginTable* table_ = nullptr;
};

TEST_F(BassFlacDll, DecodesAGeneratedFileThroughItsTable) {
  EXPECT_EQ(table_->abi, uint32_t(LYRAFEN_PLUGIN_ABI));
  EXPECT_STREQ(table_->name, "FLAC");
  Bytes file{testsupport::ReadFileBytes(Fixture("dll_fixture.flac"))};
  std::string raw = testsupport::ReadFileBytes(Fixture("dll_fixture.raw"));
  ASSERT_FALSE(file.data.empty());
  ASSERT_FALSE(raw.empty());
  std::vector<int16_t> want(raw.size() / 2);
  // The raw reference is interleaved 16-bit samples copied in host byte order; an odd trailing
  // byte would be dropped by the halving above.
  std::memcpy(want.data(), raw.data(), want.size() * 2);

  LyrafenPluginSource source = {&file, &SizeOf, &ReadAt};
  LyrafenPluginFormat format = {};
  void* decoder = table_->open(&source, &format);
  ASSERT_TRUE(decoder);
  EXPECT_EQ(format.sampleRate, 44100);
  EXPECT_EQ(format.channels, 2);
  // The fixture is stereo, so frames are samples / 2; for example, 200000 raw samples give 100000
  // frames.
  EXPECT_EQ(format.lengthFrames, int64_t(want.size() / 2));

  // The slack of 2048 floats is one full 1024-frame stereo request, so the final read that returns
  // 0 still has room past the expected end.
  std::vector<float> got(want.size() + 2048);
  size_t frames = 0, n;
  while ((n = table_->read(decoder, got.data() + frames * 2, 1024)) > 0) frames += n;
  ASSERT_EQ(frames, want.size() / 2);
  for (size_t i = 0; i < want.size(); ++i) {
    // Dividing by 32768, a power of two, is exact in float, so exact equality is required; for
    // example, -32768 maps to -1.0f.
    ASSERT_EQ(got[i], float(want[i]) / 32768.0f) << "sample " << i;
  }

  // Seeking is sample-exact through the table as well.
  const int64_t target = 70001;
  // The C table reports a successful seek as 1.
  ASSERT_EQ(table_->seek(decoder, target), 1);
  float pair[2];
  ASSERT_EQ(table_->read(decoder, pair, 1), 1u);
  // Frame 70001 of the interleaved stereo data is at indices 140002 and 140003.
  EXPECT_EQ(pair[0], float(want[size_t(target) * 2]) / 32768.0f);
  EXPECT_EQ(pair[1], float(want[size_t(target) * 2 + 1]) / 32768.0f);
  // The decoder must be closed while the module is still loaded, before TearDown frees it.
  table_->close(decoder);
}

TEST_F(BassFlacDll, AStreamWhoseSourceFailsIsDead) {
  Bytes file{testsupport::ReadFileBytes(Fixture("dll_noise.flac"))};
  ASSERT_FALSE(file.data.empty());
  addontest::ExpectDeadOnceTheSourceFails(table_, &file);
}

TEST_F(BassFlacDll, RefusesOtherFormats) {
  // The length-16 constructor keeps the embedded NUL bytes of the RIFF/WAVE header; 4096 filler
  // bytes follow it.
  Bytes notFlac{std::string("RIFF\x24\0\0\0WAVEfmt ", 16) + std::string(4096, '\x11')};
  LyrafenPluginSource source = {&notFlac, &SizeOf, &ReadAt};
  LyrafenPluginFormat format = {};
  EXPECT_EQ(table_->open(&source, &format), nullptr);
  // A source with null callbacks must be refused by open rather than called.
  LyrafenPluginSource broken = {&notFlac, nullptr, nullptr};
  EXPECT_EQ(table_->open(&broken, &format), nullptr);
  EXPECT_EQ(table_->open(nullptr, &format), nullptr);
}

}  // namespace
