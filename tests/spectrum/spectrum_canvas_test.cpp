// The spectrum on the player's real canvas while real streams play: dots in silence, bars
// for a tone, the frame kept when paused or when the FFT request fails, and a cleared
// canvas once playback stops.
#include <gtest/gtest.h>

#include "app/main_window.h"
#include "audio/audio_engine.h"
#include "playback/play_control.h"
#include "playback/progress_tick.h"
#include "playlist/playlist_model.h"
#include "settings_window/colors.h"
#include "tests/playback/player_windows.h"

namespace {

using namespace playbacktest;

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

class SpectrumCanvas : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { BuildPlayerWindows(); }
  void SetUp() override {
    ResetPlayer();
    SpectrumColor = static_cast<int32_t>(kBar);
    background = MainWindow.频谱画板.backgroundColour();
  }
  void TearDown() override { ResetPlayer(); }
  void play(const char* fixture) {
    FillPlaylist({{fixture, Fixture(fixture)}});
    SetSelectedRow(0);
    PlaySelected();
    ASSERT_EQ(Engine.IsActive(CurrentStream), 1);
  }
  COLORREF background = 0;
};

TEST_F(SpectrumCanvas, SilenceShowsADotOnTheBottomRowAtEveryBarColumn) {
  play("silence_3s.wav");
  Pump(700);  // enough frames for any earlier bar or cap to have fallen
  const auto p = Pixels();
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      const bool dot = y == kH - 1 && x % 3 == 1;
      ASSERT_EQ(At(p, x, y), dot ? kBar : background) << x << "," << y;
    }
  }
}

TEST_F(SpectrumCanvas, AToneRaisesItsBarsAndPauseKeepsTheFrame) {
  play("tone_a.wav");  // 440 Hz: bins 2 and 3, columns 7 and 10
  Pump(400);
  ASSERT_TRUE(PumpUntil([] { return BarHeightAt(Pixels(), 7) >= 30; }, 3000));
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

  ASSERT_TRUE(Click(MainWindow.按钮2.handle()));
  p = Pixels();
  Pump(300);
  EXPECT_EQ(Pixels(), p);

  // A failed FFT request (no such channel) leaves the frame on the canvas.
  Engine.DrawSpectrum(MainWindow.频谱画板, 0, 0, 0, static_cast<int>(kBar), 3);
  EXPECT_EQ(Pixels(), p);

  // Stopping clears it.
  ShowStopped();
  for (COLORREF c : Pixels()) ASSERT_EQ(c, background);
}

TEST_F(SpectrumCanvas, TheTickClearsTheCanvasWhenNothingPlays) {
  play("tone_a.wav");
  Pump(200);
  ASSERT_TRUE(Click(MainWindow.按钮2.handle()));
  MainWindow.时钟2.fire();  // a tick arriving while paused
  for (COLORREF c : Pixels()) ASSERT_EQ(c, background);
}

TEST_F(SpectrumCanvas, ABackgroundChosenLaterShowsBehindTheBars) {
  play("silence_3s.wav");
  Pump(200);
  const int32_t saved = BackgroundColor;
  BackgroundColor = 0;  // black: no gradient is drawn, the canvas's own colour shows
  MainWindow.频谱画板.setBackgroundColour(RGB(0, 0, 0));
  Pump(200);
  auto p = Pixels();
  EXPECT_EQ(At(p, 0, 0), RGB(0, 0, 0));
  EXPECT_EQ(At(p, 1, kH - 1), kBar);
  BackgroundColor = saved;
  MainWindow.频谱画板.setBackgroundColour(static_cast<COLORREF>(saved));
}

}  // namespace
