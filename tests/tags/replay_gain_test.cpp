// ReplayGain values as taggers write them, and the gains a tag's fields give: what reads,
// what is ignored, which field wins.
#include "tags/replay_gain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace {

using Value = std::optional<double>;
constexpr std::nullopt_t kNone = std::nullopt;

TEST(ReplayGainText, GainsAsTaggersWriteThem) {
  const struct {
    const char* text;
    Value gain;
  } cases[] = {
      {"-6.20 dB", -6.20},
      {"+3.50 dB", 3.50},
      {"2.1", 2.1},
      {"0.00 dB", 0.0},
      {"  -6.20 dB  ", -6.20},
      {"-6.20dB", -6.20},
      {"-6.20 db", -6.20},
      {"-6,20 dB", -6.20},  // a locale's decimal comma
      {"\xE2\x88\x92"
       "6.20 dB",
       -6.20},  // U+2212, typeset minus
      {"-.5 dB", -0.5},
      {"60 dB", 60.0},
      {"-60.00 dB", -60.0},
      // Not a gain: the whole field is ignored.
      {"+abc dB", kNone},
      {"", kNone},
      {"dB", kNone},
      {"- 6 dB", kNone},
      {"-6.20 dB louder", kNone},
      {"-6.20 LU", kNone},
      {"1e3 dB", kNone},
      {"1000 dB", kNone},
      {"-1000 dB", kNone},
      {"60.01 dB", kNone},
      {"nan", kNone},
      {"NaN dB", kNone},
      {"inf dB", kNone},
      {"1000000000000000000000000000000 dB", kNone},
      {"+", kNone},
      {".", kNone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const Value got = tags::ParseGainText(c.text);
    ASSERT_EQ(got.has_value(), c.gain.has_value());
    if (got) {
      EXPECT_NEAR(*got, *c.gain, 1e-9);
    }
  }
  // Hundreds of digits overflow no type and give no gain.
  EXPECT_EQ(tags::ParseGainText(std::string(400, '9') + " dB"), kNone);
  EXPECT_EQ(tags::ParseGainText(std::string("-6.2\0 dB", 8)), kNone);
}

TEST(ReplayGainText, PeaksAndR128Gains) {
  const struct {
    const char* text;
    Value peak;
  } peaks[] = {
      {"0.988525", 0.988525}, {"1.000000", 1.0}, {"1.5", 1.5},      {" 0.5 ", 0.5}, {"0", kNone},
      {"-1", kNone},          {"nan", kNone},    {"0.5 dB", kNone}, {"101", kNone}, {"", kNone},
  };
  for (const auto& c : peaks) {
    SCOPED_TRACE(c.text);
    const Value got = tags::ParsePeakText(c.text);
    ASSERT_EQ(got.has_value(), c.peak.has_value());
    if (got) {
      EXPECT_NEAR(*got, *c.peak, 1e-9);
    }
  }
  // Q7.8 dB relative to -23 LUFS: +5 dB to ReplayGain's -18 LUFS.
  const struct {
    const char* text;
    Value gain;
  } r128[] = {
      {"0", 5.0},        {"-2560", -5.0},   {"256", 6.0},     {"-1280", 0.0},
      {"-16640", -60.0}, {"14080", 60.0},   {"+512", 7.0},    {"-32768", kNone},
      {"32767", kNone},  {"-16641", kNone}, {"-5.5", kNone},  {"32768", kNone},
      {"-32769", kNone}, {"abc", kNone},    {"-6 dB", kNone}, {"", kNone},
  };
  for (const auto& c : r128) {
    SCOPED_TRACE(c.text);
    const Value got = tags::ParseR128GainText(c.text);
    ASSERT_EQ(got.has_value(), c.gain.has_value());
    if (got) {
      EXPECT_NEAR(*got, *c.gain, 1e-9);
    }
  }
}

TEST(ReplayGainFields, WhichFieldGivesEachValue) {
  using F = std::vector<tags::GainField>;
  tags::ReplayGainTags all = tags::ReplayGainFromFields(F{
      {"REPLAYGAIN_TRACK_GAIN", "-6.20 dB"},
      {"REPLAYGAIN_TRACK_PEAK", "0.9"},
      {"REPLAYGAIN_ALBUM_GAIN", "-7.10 dB"},
      {"REPLAYGAIN_ALBUM_PEAK", "1.0"},
      {"TITLE", "-1 dB"},
  });
  EXPECT_EQ(all, (tags::ReplayGainTags{-6.20, 0.9, -7.10, 1.0}));

  // Names in any case, an MP4 freeform atom's name with its domain.
  EXPECT_EQ(tags::ReplayGainFromFields(F{{"replaygain_track_gain", "+2.5 dB"},
                                         {"----:com.apple.iTunes:replaygain_album_gain", "-1 dB"}}),
            (tags::ReplayGainTags{2.5, {}, -1.0, {}}));
  // A malformed first field is ignored and a later one of the same name read; of two that
  // read, the first wins.
  EXPECT_EQ(tags::ReplayGainFromFields(F{{"REPLAYGAIN_TRACK_GAIN", "+abc dB"},
                                         {"REPLAYGAIN_TRACK_GAIN", "-3 dB"},
                                         {"REPLAYGAIN_TRACK_GAIN", "-4 dB"}}),
            (tags::ReplayGainTags{-3.0, {}, {}, {}}));
  // R128 wins over REPLAYGAIN whichever comes first; REPLAYGAIN stays where R128 says nothing.
  EXPECT_EQ(tags::ReplayGainFromFields(F{{"REPLAYGAIN_TRACK_GAIN", "+1 dB"},
                                         {"R128_TRACK_GAIN", "-2560"},
                                         {"REPLAYGAIN_ALBUM_GAIN", "+2 dB"}}),
            (tags::ReplayGainTags{-5.0, {}, 2.0, {}}));
  // All malformed: nothing, as for no fields at all.
  const tags::ReplayGainTags none = tags::ReplayGainFromFields(F{
      {"REPLAYGAIN_TRACK_GAIN", "+abc dB"},
      {"REPLAYGAIN_ALBUM_GAIN", "1000 dB"},
      {"REPLAYGAIN_TRACK_PEAK", "nan"},
      {"R128_TRACK_GAIN", "x"},
  });
  EXPECT_EQ(none, tags::ReplayGainTags{});
  EXPECT_TRUE(none.empty());

  EXPECT_TRUE(tags::IsGainFieldName("replaygain_track_gain"));
  EXPECT_TRUE(tags::IsGainFieldName("----:com.apple.iTunes:REPLAYGAIN_ALBUM_PEAK"));
  EXPECT_TRUE(tags::IsGainFieldName("R128_ALBUM_GAIN"));
  EXPECT_FALSE(tags::IsGainFieldName("TITLE"));
  EXPECT_FALSE(tags::IsGainFieldName("----:com.apple.iTunes:iTunNORM"));
}

// Which gain plays, with the pre-amp, for untagged files, and how the peak limits it.
TEST(ReplayGainFactor, ModeFallbackPreampAndClipping) {
  using G = tags::ReplayGainTags;
  const G both{-6.0, 0.5, -3.0, 0.9};
  const G trackOnly{-6.0, 0.5, {}, {}};
  const G loudPeak{6.0, 1.0, {}, {}};
  const G none{};
  const auto db = [](double d) { return std::pow(10.0, d / 20); };
  const struct {
    const char* what;
    G tags;
    bool album;
    double preamp, untagged;
    bool clip;
    double factor;
  } cases[] = {
      {"track", both, false, 0, 0, true, db(-6)},
      {"album", both, true, 0, 0, true, db(-3)},
      {"album falls back to track", trackOnly, true, 0, 0, true, db(-6)},
      {"pre-amp added", both, false, 4, 0, true, db(-2)},
      {"untagged: its own gain, no pre-amp", none, false, 4, -5, true, db(-5)},
      {"untagged at 0 dB", none, true, 10, 0, true, 1.0},
      // Peak 1.0 and +6 dB: scaled down to the peak, no further.
      {"clipping prevented", loudPeak, false, 0, 0, true, 1.0},
      {"clipping allowed", loudPeak, false, 0, 0, false, db(6)},
      {"pre-amp pushes a peak past full scale", both, false, 13, 0, true, 2.0},
      {"album peak with album gain", G{{}, 0.5, 12.0, 0.8}, true, 0, 0, true, 1.25},
      {"track peak when the album has none", G{0.0, 0.5, 12.0, {}}, true, 0, 0, true, 2.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(tags::ReplayGainFactor(c.tags, c.album, c.preamp, c.untagged, c.clip), c.factor,
                1e-12);
  }
  // 0 dB is exactly 1, so the samples pass bit for bit.
  EXPECT_EQ(tags::ReplayGainFactor(G{0.0, 1.0, {}, {}}, false, 0, 0, true), 1.0);
  EXPECT_EQ(tags::ReplayGainFactor(G{-2.0, {}, {}, {}}, false, 2, 0, true), 1.0);
}

}  // namespace
