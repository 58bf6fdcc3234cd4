// The add-on boundary inside bass.dll: an add-on loaded by path, its table's format turned
// into the stream's, the channel mask included, for an add-on of the current interface and
// one of the first (which has no mask and still loads).
#include "audiolib/runtime/plugin_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "audiolib/byte_sources.h"
#include "audiolib/runtime/stereo_pcm.h"
#include "tests/support/audio_paths.h"

namespace audiolib {
namespace {

std::shared_ptr<Plugin> LoadTone(const char* dll) {
  return Plugin::Load((audiotest::TestDir() + "\\" + dll).c_str());
}

// Peak of each output side once the decoder's first second is folded down to stereo by the
// stream's own format.
void FoldedPeaks(Decoder& d, float* left, float* right) {
  const int channels = d.format().channels;
  std::vector<float> in(size_t(4096) * channels);
  std::vector<int16_t> out(size_t(4096) * 2);
  *left = *right = 0;
  const size_t n = d.read(in.data(), 4096);
  ToStereo16(in.data(), channels, n, 1.0f, out.data(), d.format().channelMask);
  for (size_t i = 0; i < n; ++i) {
    *left = std::max(*left, std::fabs(out[2 * i] / 32768.0f));
    *right = std::max(*right, std::fabs(out[2 * i + 1] / 32768.0f));
  }
}

struct MaskCase {
  const char* dll;
  const char* text;  // the tone file
  uint32_t mask;     // the stream's channel mask
  bool left, right;  // where the tone is heard after the fold-down
};

const MaskCase kMaskCases[] = {
    // Four channels named front left, right, centre and back centre: the tone on the
    // centre (the third) is heard on both sides.
    {"lyrafen_tone.dll", "LYRAFEN-TONE 1000 44100 4 1 107 2\n", 0x107, true, true},
    // Without a mask, four channels are the fronts and the backs: the third is back left.
    {"lyrafen_tone.dll", "LYRAFEN-TONE 1000 44100 4 1 0 2\n", 0, true, false},
    // The LFE of a 3.1 layout is not folded into the stereo.
    {"lyrafen_tone.dll", "LYRAFEN-TONE 1000 44100 4 1 F 3\n", 0xF, false, false},
    // An add-on of the first version has no mask: the usual layout of its count.
    {"lyrafen_tone_v1.dll", "LYRAFEN-TONE1 1000 44100 4 1\n", 0, true, true},
};

class PluginMask : public testing::TestWithParam<MaskCase> {};

TEST_P(PluginMask, TheAddOnsChannelMaskReachesTheFoldDown) {
  const MaskCase& c = GetParam();
  std::shared_ptr<Plugin> plugin = LoadTone(c.dll);
  ASSERT_NE(plugin, nullptr) << c.dll << " loads";
  const std::string text = c.text;
  std::unique_ptr<Decoder> d = Plugin::Open(plugin, CopyMemorySource(text.data(), text.size()));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->format().sampleRate, 44100);
  EXPECT_EQ(d->format().channels, 4);
  EXPECT_EQ(d->format().channelMask, c.mask);
  EXPECT_EQ(d->lengthFrames(), 44100);
  float left, right;
  FoldedPeaks(*d, &left, &right);
  EXPECT_EQ(left > 0.1f, c.left) << left;
  EXPECT_EQ(right > 0.1f, c.right) << right;
  if (c.left && c.right) {
    EXPECT_NEAR(left, right, 1e-3f);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryCase, PluginMask, testing::ValuesIn(kMaskCases));

TEST(PluginVersions, EachVersionOpensOnlyItsOwnFiles) {
  std::shared_ptr<Plugin> v1 = LoadTone("lyrafen_tone_v1.dll");
  std::shared_ptr<Plugin> v2 = LoadTone("lyrafen_tone.dll");
  ASSERT_NE(v1, nullptr);
  ASSERT_NE(v2, nullptr);
  const std::string current = "LYRAFEN-TONE 1000 44100 2 1\n";
  EXPECT_EQ(Plugin::Open(v1, CopyMemorySource(current.data(), current.size())), nullptr);
  EXPECT_NE(Plugin::Open(v2, CopyMemorySource(current.data(), current.size())), nullptr);
}

}  // namespace
}  // namespace audiolib
