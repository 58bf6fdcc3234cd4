// The files every format add-on test runs over, one row each, with what the reference
// decoder made of them (see make_fixtures.sh for how each was made).
#pragma once
#include <cctype>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/test_paths.h"

namespace formataddons {

struct AddonCase {
  const char* family;  // the add-on: bass_<family>.dll
  const char* file;    // in the fixture folder; its reference beside it (.s16 or .f32)
  const char* codec;   // FFmpeg's decoder for it
  int rate;
  int channels;
  int64_t lengthFrames;  // the true length
  int64_t lengthSlack;   // how far the length may be off: ASF times its packets in ms
  bool lossless;         // reference in .s16, compared bit for bit
  float tolerance;       // lossy: how far from the reference a sample may be
  int64_t seekSlack;     // frames a seek may land off: ASF again
  float seekTolerance;   // lossy: a decoder restarted by a seek settles within this
  int toneHz;            // 0: no tone to look for
};

constexpr float kLossy = 1e-4f;  // the reference's own rounding, and a 16-bit step
// After the pre-roll a seek decodes; the last frame of a stream, decoded again after a jump
// near the end, comes out a little different.
constexpr float kLossySeek = 5e-2f;
const AddonCase kAddonCases[] = {
    {"aac", "tone.m4a", "aac", 44100, 2, 220500, 0, false, kLossy, 0, kLossySeek, 1000},
    // ADTS records no encoder delay: the reference plays it, and so do we.
    {"aac", "tone.aac", "aac", 44100, 2, 222208, 0, false, kLossy, 0, kLossySeek, 1000},
    {"aac", "tone_mono.m4b", "aac", 44100, 1, 220500, 0, false, kLossy, 0, kLossySeek, 1000},
    // 5.1, in the order the library hands out (the reference's, for these layouts).
    {"aac", "tone_51.m4a", "aac", 48000, 6, 240000, 0, false, kLossy, 0, kLossySeek, 1000},
    {"alac", "tone_alac.m4a", "alac", 44100, 2, 220500, 0, true, 0, 0, 0, 1000},
    {"ac3", "tone.ac3", "ac3", 48000, 2, 241152, 0, false, kLossy, 0, kLossySeek, 1000},
    {"ac3", "tone_51.ac3", "ac3", 48000, 6, 241152, 0, false, kLossy, 0, kLossySeek, 1000},
    {"ac3", "tone_eac3.ac3", "eac3", 48000, 2, 241152, 0, false, kLossy, 0, kLossySeek, 1000},
    {"ape", "mac-399.ape", "ape", 44100, 2, 156556, 0, true, 0, 0, 0, 440},
    {"mpc", "tone.mpc", "mpc8", 44100, 2, 220500, 0, false, kLossy, 0, kLossySeek, 1000},
    {"mpc", "click.mpc", "mpc7", 44100, 2, 2717, 0, false, kLossy, 0, kLossySeek, 0},
    {"tta", "tone.tta", "tta", 44100, 2, 220500, 0, true, 0, 0, 0, 1000},
    {"wma", "tone.wma", "wmav2", 44100, 2, 219136, 64, false, kLossy, 64, kLossySeek, 1000},
    {"wma", "tone_wma1.wma", "wmav1", 44100, 2, 219136, 64, false, kLossy, 64, kLossySeek, 1000},
    {"wma", "wmapro.wma", "wmapro", 44100, 2, 162496, 64, false, kLossy, 64, kLossySeek, 0},
    {"wma", "lossless.wma", "wmalossless", 44100, 2, 156556, 64, true, 0, 64, 0, 440},
    {"wv", "tone.wv", "wavpack", 44100, 2, 220500, 0, true, 0, 0, 0, 1000},
    {"wv", "tone_hybrid.wv", "wavpack", 44100, 2, 220500, 0, true, 0, 0, 0, 1000},
    {"wv", "tone_ffenc.wv", "wavpack", 44100, 2, 220500, 0, true, 0, 0, 0, 1000},
    {"wv", "four_channels.wv", "wavpack", 44100, 4, 169031, 0, true, 0, 0, 0, 0},
};

inline void PrintTo(const AddonCase& c, std::ostream* os) { *os << c.file; }

// The reference decode of `path` as floats (16-bit samples scaled by 1/32768), clipped
// to full scale as the library clips.
inline std::vector<float> ReadReference(const std::string& path, bool lossless) {
  std::string raw = testsupport::ReadFileBytes(path + (lossless ? ".s16" : ".f32"));
  std::vector<float> out;
  if (lossless) {
    out.resize(raw.size() / 2);
    for (size_t i = 0; i < out.size(); ++i) {
      int16_t v;
      std::memcpy(&v, raw.data() + 2 * i, 2);
      out[i] = float(v) / 32768.0f;
    }
  } else {
    out.resize(raw.size() / 4);
    if (!out.empty()) std::memcpy(out.data(), raw.data(), out.size() * 4);
    // A lossy decoder may overshoot full scale; the library hands out [-1, 1].
    for (float& v : out) v = v > 1.0f ? 1.0f : (v < -1.0f ? -1.0f : v);
  }
  return out;
}

inline std::string CaseName(const testing::TestParamInfo<AddonCase>& info) {
  std::string name = info.param.file;
  for (char& ch : name) {
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  }
  return name;
}

}  // namespace formataddons
