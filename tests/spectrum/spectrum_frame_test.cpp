// The spectrum's frame algorithm: bar and cap heights from frame to frame and the lines
// each frame draws, on the player's 147 × 35 canvas unless a case says otherwise.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "spectrum/spectrum_frame.h"

namespace spectrum {
bool operator==(const Line& a, const Line& b) {
  return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
}
std::ostream& operator<<(std::ostream& os, const Line& l) {
  return os << "(" << l.x1 << "," << l.y1 << ")-(" << l.x2 << "," << l.y2 << ")";
}

}  // namespace spectrum

namespace {

using spectrum::ComposeFrame;
using spectrum::FrameLines;
using spectrum::kBins;
using spectrum::Line;

constexpr int kW = 147, kH = 35;

struct Heights {
  float bars[kBins] = {};
  float peaks[kBins] = {};
  float fft[kBins] = {};
  FrameLines out;
  void frame(int w = kW, int h = kH, int step = 3) {
    ComposeFrame(bars, peaks, fft, w, h, step, &out);
  }
  std::vector<Line> lines() const { return {out.lines, out.lines + out.count}; }
};

// A magnitude that gives exactly `pixels` on a canvas of height kH.
float Magnitude(int pixels) { return (pixels + 0.5f) / (kH * 20.0f); }

TEST(SpectrumFrame, FirstSilentFrameShowsADotPerBarOnTheBottomRow) {
  Heights s;
  s.frame();
  ASSERT_EQ(s.out.count, 49);  // columns 1, 4, ..., 145 and no caps
  for (int k = 0; k < 49; ++k) {
    EXPECT_EQ(s.out.lines[k], (Line{1 + 3 * k, kH - 1, 1 + 3 * k, kH})) << k;
    EXPECT_EQ(s.bars[k], 1.0f);
    EXPECT_EQ(s.peaks[k], -1.0f);
  }
  // Bins past the last column are neither drawn nor changed.
  for (int k = 49; k < kBins; ++k) {
    EXPECT_EQ(s.bars[k], 0.0f);
    EXPECT_EQ(s.peaks[k], 0.0f);
  }
}

TEST(SpectrumFrame, BarAndCapRules) {
  const struct {
    const char* name;
    float bar, peak, fft;
    float newBar, newPeak;
    std::vector<Line> lines;  // for bin 0 at column 1
  } cases[] = {
      // 0.05 × 700 = 35: above the ceiling, so held at 33 with the cap on the top row.
      {"ceiling", 0, 0, 0.05f, 33, 35, {{1, 2, 1, 35}, {1, 0, 2, 0}}},
      {"rise pushes the cap 2 above",
       10,
       5,
       Magnitude(20),
       20,
       22,
       {{1, 15, 1, 35}, {1, 13, 2, 13}}},
      {"rise under a high cap leaves it",
       10,
       30,
       Magnitude(20),
       20,
       30,
       {{1, 15, 1, 35}, {1, 5, 2, 5}}},
      {"rise to just under the cap leaves it",
       10,
       22,
       Magnitude(20),
       20,
       22,
       {{1, 15, 1, 35}, {1, 13, 2, 13}}},
      {"equal value falls", 20, 25, Magnitude(20), 17, 24, {{1, 18, 1, 35}, {1, 11, 2, 11}}},
      {"lower value falls", 20, 25, Magnitude(5), 17, 24, {{1, 18, 1, 35}, {1, 11, 2, 11}}},
      {"fall stops at height 1", 2, 10, 0, 1, 9, {{1, 34, 1, 35}, {1, 26, 2, 26}}},
      {"cap at 3 is drawn on row 32", 1, 4, 0, 1, 3, {{1, 34, 1, 35}, {1, 32, 2, 32}}},
      {"cap at 2 is not drawn", 1, 3, 0, 1, 2, {{1, 34, 1, 35}}},
      {"a wild magnitude is held at the ceiling",
       0,
       0,
       1e30f,
       33,
       35,
       {{1, 2, 1, 35}, {1, 0, 2, 0}}},
      {"NaN counts as silence",
       5,
       0,
       std::numeric_limits<float>::quiet_NaN(),
       2,
       -1,
       {{1, 33, 1, 35}}},
  };
  for (const auto& c : cases) {
    Heights s;
    s.bars[0] = c.bar;
    s.peaks[0] = c.peak;
    s.fft[0] = c.fft;
    s.frame(1);  // one column: bin 0 only
    EXPECT_EQ(s.bars[0], c.newBar) << c.name;
    EXPECT_EQ(s.peaks[0], c.newPeak) << c.name;
    EXPECT_EQ(s.lines(), c.lines) << c.name;
  }
}

TEST(SpectrumFrame, ASteadyToneAlternatesBetweenItsValueAndThreeBelow) {
  Heights s;
  s.fft[0] = Magnitude(20);
  std::vector<float> seen;
  for (int i = 0; i < 4; ++i) {
    s.frame(1);
    seen.push_back(s.bars[0]);
  }
  EXPECT_EQ(seen, (std::vector<float>{20, 17, 20, 17}));
}

TEST(SpectrumFrame, BarsFallThreeAndCapsOneAFrame) {
  Heights s;
  s.fft[0] = 0.05f;
  s.frame(1);
  s.fft[0] = 0;
  std::vector<float> bars, peaks;
  for (int i = 0; i < 12; ++i) {
    s.frame(1);
    bars.push_back(s.bars[0]);
    peaks.push_back(s.peaks[0]);
  }
  EXPECT_EQ(bars, (std::vector<float>{30, 27, 24, 21, 18, 15, 12, 9, 6, 3, 1, 1}));
  EXPECT_EQ(peaks, (std::vector<float>{34, 33, 32, 31, 30, 29, 28, 27, 26, 25, 24, 23}));
}

TEST(SpectrumFrame, ColumnsByWidthAndStep) {
  const struct {
    int width, step, bars, lastColumn;
  } cases[] = {
      {147, 3, 49, 145}, {300, 1, 128, 128},  // only 128 bins: the other columns stay background
      {145, 3, 49, 145},                      // the last column is included
      {144, 3, 48, 142}, {10, 0, 10, 10},     // a step below 1 is taken as 1
      {0, 3, 0, 0},
  };
  for (const auto& c : cases) {
    Heights s;
    s.frame(c.width, kH, c.step);
    ASSERT_EQ(s.out.count, c.bars) << c.width << "/" << c.step;
    if (c.bars) {
      EXPECT_EQ(s.out.lines[c.bars - 1].x1, c.lastColumn);
    }
  }
}

TEST(SpectrumFrame, OtherHeightsScaleTheMagnitude) {
  Heights s;
  s.fft[0] = 0.01025f;  // × 100 × 20 = 20.5
  s.frame(1, 100, 3);
  EXPECT_EQ(s.bars[0], 20.0f);
  EXPECT_EQ(s.peaks[0], 22.0f);
}

}  // namespace
