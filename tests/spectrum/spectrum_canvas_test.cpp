// The spectrum on the player's real canvas while real streams play: dots in silence, bars
// for a tone, the frame kept when paused or when the FFT request fails, and a cleared
// canvas once playback stops.
#include <gtest/gtest.h>

#include "audio/audio_engine.h"
#include "forms/main_window_form.h"
#include "playback/play_control.h"
#include "spectrum/draw_spectrum.h"
#include "state/colors.h"
#include "state/now_playing.h"
#include "state/playlist_rows.h"
#include "tests/playback/playback_fixture.h"

namespace {

using namespace playbacktest;
using testsupport::HoldsFor;
using testsupport::WaitUntil;

constexpr int kW = 147, kH = 35;
constexpr COLORREF kBar = RGB(255, 0, 0);

// The canvas as shown: its backing bitmap, which every paint copies to the screen.
std::vector<COLORREF> Pixels() {
  std::vector<COLORREF> p;
  HDC dc = MainWindow.频谱画板.surface();
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) p.push_back(GetPixel(dc, x, y));
  return p;
}
COLORREF At(const std::vector<COLORREF>& p, int x, int y) { return p[y * kW + x]; }
int BarHeightAt(const std::vector<COLORREF>& p, int x) {
  int h = 0;
  while (h < kH && At(p, x, kH - 1 - h) == kBar) ++h;
  return h;
}
bool AllBackground(const std::vector<COLORREF>& p, COLORREF background) {
  for (COLORREF c : p)
    if (c != background) return false;
  return true;
}

class SpectrumCanvas : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testsupport::BuildPlayerWindows(); }
  // ResetPlayer also starts the bars and caps from the bottom, as at program start.
  void SetUp() override {
    ResetPlayer();
    SpectrumColor = static_cast<int32_t>(kBar);
    background = MainWindow.频谱画板.backgroundColor();
  }
  void TearDown() override { ResetPlayer(); }
  testsupport::ProgramFolder folder_;  // a fresh settings file for each test
  void play(const char* fixture) {
    FillPlaylist({{fixture, Fixture(fixture)}});
    Play(0);
    ASSERT_EQ(LiveStreamState(), state::StreamState::Playing);
  }
  COLORREF background = 0;
};

TEST_F(SpectrumCanvas, SilenceShowsADotOnTheBottomRowAtEveryBarColumn) {
  std::vector<COLORREF> silence;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) silence.push_back(y == kH - 1 && x % 3 == 1 ? kBar : background);
  play("silence_3s.wav");
  WaitUntil([&] { return Pixels() == silence; });
  const auto p = Pixels();
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      ASSERT_EQ(At(p, x, y), silence[y * kW + x]) << x << "," << y;
    }
  }
}

TEST_F(SpectrumCanvas, AToneRaisesItsBarsAndPauseKeepsTheFrame) {
  play("tone_a.wav");  // 440 Hz: bins 2 and 3, columns 7 and 10
  ASSERT_TRUE(WaitUntil([] { return BarHeightAt(Pixels(), 7) >= 30; }));
  auto p = Pixels();
  EXPECT_GE(std::max(BarHeightAt(p, 7), BarHeightAt(p, 10)), 30);
  // High bins stay quiet: bars of height 1 there.
  for (int x = 100; x <= 145; x += 3) EXPECT_LE(BarHeightAt(p, x), 3) << x;
  // Nothing is drawn between bar columns, and caps are single pixels in a bar's column.
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      if (x % 3 != 1) {
        ASSERT_EQ(At(p, x, y), background) << x << "," << y;
      }
    }
  }

  ASSERT_TRUE(Click(MainWindow.pauseButton.handle()));
  EXPECT_EQ(MainWindow.spectrumTimer.period(), 0);
  p = Pixels();
  EXPECT_TRUE(HoldsFor([&] { return Pixels() == p; }, 300));

  // A failed FFT request (no such channel) leaves the frame on the canvas.
  DrawSpectrum(MainWindow.频谱画板, 0, 0, 0, static_cast<int>(kBar), 3);
  EXPECT_EQ(Pixels(), p);

  // Stopping clears it.
  ShowStopped();
  for (COLORREF c : Pixels()) ASSERT_EQ(c, background);
}

TEST_F(SpectrumCanvas, TheTickClearsTheCanvasWhenNothingPlays) {
  play("tone_a.wav");
  ASSERT_TRUE(WaitUntil([&] { return !AllBackground(Pixels(), background); }));
  ASSERT_TRUE(Click(MainWindow.pauseButton.handle()));
  MainWindow.spectrumTimer.fire();  // a tick arriving while paused
  EXPECT_TRUE(AllBackground(Pixels(), background));
}

TEST_F(SpectrumCanvas, ABackgroundChosenLaterShowsBehindTheBars) {
  play("silence_3s.wav");
  ASSERT_TRUE(WaitUntil([] { return At(Pixels(), 1, kH - 1) == kBar; }));
  const int32_t saved = BackgroundColor;
  BackgroundColor = 0;  // black: no gradient is drawn, the canvas's own color shows
  MainWindow.频谱画板.setBackgroundColor(RGB(0, 0, 0));
  // The next frame shows the dots over the new color.
  WaitUntil([] {
    const auto p = Pixels();
    return At(p, 0, 0) == RGB(0, 0, 0) && At(p, 1, kH - 1) == kBar;
  });
  auto p = Pixels();
  EXPECT_EQ(At(p, 0, 0), RGB(0, 0, 0));
  EXPECT_EQ(At(p, 1, kH - 1), kBar);
  BackgroundColor = saved;
  MainWindow.频谱画板.setBackgroundColor(static_cast<COLORREF>(saved));
}

}  // namespace
