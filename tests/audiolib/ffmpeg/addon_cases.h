// The files every format add-on test runs over, one row each, with what the reference
// decoder made of them (see make_fixtures.sh for how each was made).
#pragma once
#include <algorithm>
#include <cctype>
#include <cmath>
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
  const char* file;    // in the fixture folder; its reference and true length beside it
  const char* codec;   // FFmpeg's decoder for it
  int rate;
  int channels;
  // Whether the length reported at opening is already the true one. Where the container
  // only estimates it (ADTS, AC-3, ASF, a cut file) it is settled when reading ends.
  bool exactAtOpen;
  bool lossless;        // reference in .s16, compared bit for bit
  float tolerance;      // lossy: how far from the reference a sample may be
  float seekTolerance;  // lossy: a decoder restarted by a seek settles within this
  int toneHz;           // 0: no tone to look for
};

constexpr float kLossy = 1e-4f;  // the reference's own rounding, and a 16-bit step
// After the pre-roll a seek decodes; the last frame of a stream, decoded again after a jump
// near the end, comes out a little different.
constexpr float kLossySeek = 5e-2f;
const AddonCase kAddonCases[] = {
    // Made by Debian's encoders (make_fixtures.sh).
    {"aac", "tone.m4a", "aac", 44100, 2, true, false, kLossy, kLossySeek, 1000},
    // ADTS records no encoder delay: the reference plays it, and so do we.
    {"aac", "tone.aac", "aac", 44100, 2, false, false, kLossy, kLossySeek, 1000},
    {"aac", "tone_mono.m4b", "aac", 44100, 1, true, false, kLossy, kLossySeek, 1000},
    // 5.1, in the order the library hands out (the reference's, for these layouts).
    {"aac", "tone_51.m4a", "aac", 48000, 6, true, false, kLossy, kLossySeek, 1000},
    {"alac", "tone_alac.m4a", "alac", 44100, 2, true, true, 0, 0, 1000},
    {"ac3", "tone.ac3", "ac3", 48000, 2, false, false, kLossy, kLossySeek, 1000},
    {"ac3", "tone_51.ac3", "ac3", 48000, 6, false, false, kLossy, kLossySeek, 1000},
    {"ac3", "tone_eac3.ac3", "eac3", 48000, 2, false, false, kLossy, kLossySeek, 1000},
    {"mpc", "tone.mpc", "mpc8", 44100, 2, true, false, kLossy, kLossySeek, 1000},
    {"tta", "tone.tta", "tta", 44100, 2, true, true, 0, 0, 1000},
    {"tta", "tone_u8.tta", "tta", 44100, 2, true, true, 0, 0, 1000},
    {"wma", "tone.wma", "wmav2", 44100, 2, false, false, kLossy, kLossySeek, 1000},
    {"wma", "tone_wma1.wma", "wmav1", 44100, 2, false, false, kLossy, kLossySeek, 1000},
    {"wv", "tone.wv", "wavpack", 44100, 2, true, true, 0, 0, 1000},
    {"wv", "tone_hybrid.wv", "wavpack", 44100, 2, true, true, 0, 0, 1000},
    {"wv", "tone_ffenc.wv", "wavpack", 44100, 2, true, true, 0, 0, 1000},
    // Real files made by other people's encoders (data/ORIGIN.md).
    {"aac", "faac.m4a", "aac", 44100, 2, true, false, kLossy, kLossySeek, 0},
    {"aac", "nero.m4a", "aac", 44100, 1, true, false, kLossy, kLossySeek, 0},
    {"aac", "mono32k.m4a", "aac", 32000, 1, true, false, kLossy, kLossySeek, 0},
    {"aac", "faac.aac", "aac", 44100, 2, false, false, kLossy, kLossySeek, 0},
    {"aac", "mono11k.aac", "aac", 11025, 1, false, false, kLossy, kLossySeek, 0},
    {"aac", "itunes_aac.m4a", "aac", 44100, 1, true, false, kLossy, kLossySeek, 0},
    {"alac", "itunes_alac.m4a", "alac", 44100, 2, true, true, 0, 0, 0},
    {"ac3", "silence44.ac3", "ac3", 44100, 2, false, false, kLossy, kLossySeek, 0},
    {"ac3", "silence44.eac3", "eac3", 44100, 2, false, false, kLossy, kLossySeek, 0},
    {"ac3", "tagged.ac3", "ac3", 44100, 2, false, false, kLossy, kLossySeek, 0},
    {"ape", "mac-399.ape", "ape", 44100, 2, true, true, 0, 0, 440},
    {"ape", "cut.ape", "ape", 44100, 2, false, true, 0, 0, 440},
    {"mpc", "click.mpc", "mpc7", 44100, 2, true, false, kLossy, kLossySeek, 0},
    {"mpc", "sv7_apetag.mpc", "mpc7", 44100, 2, true, false, kLossy, kLossySeek, 0},
    {"mpc", "sv7_trailer_zero.mpc", "mpc7", 44100, 2, true, false, kLossy, kLossySeek, 0},
    {"mpc", "sv7_long_last_frame.mpc", "mpc7", 44100, 2, true, false, kLossy, kLossySeek, 0},
    {"mpc", "sv7_not_gapless.mpc", "mpc7", 44100, 2, true, false, kLossy, kLossySeek, 0},
    {"wma", "wmapro.wma", "wmapro", 44100, 2, false, false, kLossy, kLossySeek, 0},
    {"wma", "lossless.wma", "wmalossless", 44100, 2, false, true, 0, 0, 440},
    {"wma", "wmalossless_silence.wma", "wmalossless", 44100, 2, false, true, 0, 0, 0},
    {"wma", "wmav2_48k.wma", "wmav2", 48000, 2, false, false, kLossy, kLossySeek, 0},
    {"wma", "wmav2_cut.wma", "wmav2", 44100, 2, false, false, kLossy, kLossySeek, 0},
    {"wv", "four_channels.wv", "wavpack", 44100, 4, true, true, 0, 0, 0},
};

inline void PrintTo(const AddonCase& c, std::ostream* os) { *os << c.file; }

// Files whose channels are not the usual layout of their count (make_fixtures.sh's
// `layout`): each speaker plays its own tone, and the fold-down to stereo must put each
// where its speaker is.
struct LayoutCase {
  const char* family;
  const char* file;
  int channels;
  uint32_t mask;         // what the add-on reports: WAVE speaker bits
  const char* speakers;  // the file's channels, in the order the library hands them out
};
const LayoutCase kLayoutCases[] = {
    {"ac3", "layout_ac3_3_1.ac3", 4, 0x107, "FL FR FC BC"},
    {"alac", "layout_alac_4.m4a", 4, 0x107, "FL FR FC BC"},
    {"ac3", "layout_ac3_3_0_lfe.ac3", 4, 0x00F, "FL FR FC LFE"},
    {"ac3", "layout_ac3_3_1_lfe.ac3", 5, 0x10F, "FL FR FC LFE BC"},
};
inline void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.file; }

// Each speaker's tone in those files.
struct SpeakerTone {
  const char* speaker;
  double hz;
  bool left, right;  // where the fold-down puts it (both: equally)
};
const SpeakerTone kSpeakerTones[] = {
    {"FL", 500, true, false}, {"FR", 700, false, true},  {"FC", 1100, true, true},
    {"BC", 1700, true, true}, {"LFE", 70, false, false},  // the LFE is left out
};

constexpr double kPi = 3.14159265358979323846;

// The amplitude of the `hz` component of `x` (Hann window, so the other tones do not leak).
inline double ToneLevel(const std::vector<float>& x, int rate, double hz) {
  double re = 0, im = 0, weight = 0;
  const double n = double(x.size());
  for (size_t i = 0; i < x.size(); ++i) {
    const double w = 0.5 - 0.5 * std::cos(2 * kPi * double(i) / n);
    const double phase = 2 * kPi * hz * double(i) / rate;
    re += w * x[i] * std::cos(phase);
    im -= w * x[i] * std::sin(phase);
    weight += w;
  }
  return 2 * std::sqrt(re * re + im * im) / weight;
}

// Checks where each speaker's tone is heard in `left` and `right`, the stereo fold-down of
// a LayoutCase's file.
inline void ExpectTonesWhereTheirSpeakersAre(const LayoutCase& c, const std::vector<float>& left,
                                             const std::vector<float>& right, int rate) {
  double loudest = 0;
  for (const SpeakerTone& t : kSpeakerTones) {
    loudest = std::max({loudest, ToneLevel(left, rate, t.hz), ToneLevel(right, rate, t.hz)});
  }
  ASSERT_GT(loudest, 0.05) << c.file;
  for (const SpeakerTone& t : kSpeakerTones) {
    if (std::strstr(c.speakers, t.speaker) == nullptr) continue;
    const double l = ToneLevel(left, rate, t.hz), r = ToneLevel(right, rate, t.hz);
    SCOPED_TRACE(testing::Message()
                 << c.file << ": the " << t.speaker << " tone, left " << l << ", right " << r);
    // Heard: within 6 dB of the loudest tone; not heard: 30 dB under it.
    EXPECT_EQ(l > loudest / 2, t.left);
    EXPECT_EQ(r > loudest / 2, t.right);
    if (!t.left) {
      EXPECT_LT(l, loudest / 30);
    }
    if (!t.right) {
      EXPECT_LT(r, loudest / 30);
    }
    if (t.left && t.right) {
      EXPECT_NEAR(l, r, 0.05 * loudest) << "the same on both sides";
    }
  }
}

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

// The true length of `path` in sample frames, as make_fixtures.sh found it; -1 unread.
inline int64_t ReadTrueLength(const std::string& path) {
  std::string text = testsupport::ReadFileBytes(path + ".frames");
  return text.empty() ? -1 : std::stoll(text);
}

// The test name of a row of either table: its file name.
inline std::string FileCaseName(std::string name) {
  for (char& ch : name) {
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  }
  return name;
}
inline std::string CaseName(const testing::TestParamInfo<AddonCase>& info) {
  return FileCaseName(info.param.file);
}
inline std::string LayoutName(const testing::TestParamInfo<LayoutCase>& info) {
  return FileCaseName(info.param.file);
}

}  // namespace formataddons
