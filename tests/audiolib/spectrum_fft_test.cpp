// The spectrum's scale and bin placement, which the bar heights are computed from.
#include "audiolib/spectrum_fft.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using audiolib::kSpectrumBins;
using audiolib::kSpectrumInputSamples;

std::vector<float> Spectrum(double cyclesPer256, double amplitude, double phase = 0.3) {
  std::vector<float> in(kSpectrumInputSamples), out(kSpectrumBins);
  for (size_t i = 0; i < in.size(); ++i)
    in[i] = float(amplitude * std::sin(2 * M_PI * cyclesPer256 * i / 256.0 + phase));
  audiolib::SpectrumFft256(in.data(), out.data());
  return out;
}

size_t Peak(const std::vector<float>& m) {
  return size_t(std::max_element(m.begin(), m.end()) - m.begin());
}

TEST(SpectrumFftTest, FullScaleSineAtBinCentreIsOne) {
  for (int bin : {1, 6, 10, 64, 127}) {
    SCOPED_TRACE(bin);
    std::vector<float> m = Spectrum(bin, 1.0);
    EXPECT_EQ(Peak(m), size_t(bin));
    EXPECT_NEAR(m[bin], 1.0f, 1e-4);
    // The Hann window spreads a centred sine over its two neighbours at half height only
    // (beside bin 0 and the top, the sine's mirror image adds to the neighbour).
    if (bin > 1 && bin < 127) {
      EXPECT_NEAR(m[bin - 1], 0.5f, 1e-4);
      EXPECT_NEAR(m[bin + 1], 0.5f, 1e-4);
    }
    for (int k = 0; k < 128; ++k) {
      if (std::abs(k - bin) > 1) {
        EXPECT_LT(m[k], 1e-4) << "bin " << k;
      }
    }
  }
}

TEST(SpectrumFftTest, ScalesWithAmplitude) { EXPECT_NEAR(Spectrum(20, 0.25)[20], 0.25f, 1e-4); }

TEST(SpectrumFftTest, OneKilohertzAt44100PeaksInBinSix) {
  std::vector<float> m = Spectrum(1000.0 * 256 / 44100, 1.0);
  EXPECT_EQ(Peak(m), 6u);
  // Off its bin centre a sine loses height to the neighbour, never gains any.
  EXPECT_GT(m[6], 0.6f);
  EXPECT_LE(m[6], 1.0f);
}

TEST(SpectrumFftTest, SilenceIsZero) {
  std::vector<float> in(kSpectrumInputSamples, 0.0f), out(kSpectrumBins, -1.0f);
  audiolib::SpectrumFft256(in.data(), out.data());
  for (float v : out) EXPECT_EQ(v, 0.0f);
}

}  // namespace
